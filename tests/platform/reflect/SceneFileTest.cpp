// Scene files: every fault reported with file, JSON path and what was expected.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <map>
#include <set>

#include "platform/reflect/SceneFile.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

// Loads scenes from JSON text, from parts served by name and from disk, then compares either the
// objects that were built or the exact error list. Pantry has reflected fields of different kinds,
// so one component exercises numbers, text, record lists, references, colours and event bindings.
// Where faulty input is loaded, the errors are matched as whole strings or by their fixed ends,
// which makes wording and JSON path part of what is tested. Parts takes the place of the scene
// folder, and Walk flattens a scene into text lines so that two scenes can be compared as lists.
enum class Food { Bread, Fish };
STK_ENUM(Food, "Bread", "Fish")

struct Portion {
  Food kind = Food::Bread;
  float amount = 0;
  // The strings given here are the keys the JSON must use, and they appear again in the fault
  // paths, as in portions/0/kind. Renaming one means changing the scene texts and the expected
  // errors too.
  static void Reflect(RecordBuilder<Portion>& r) {
    r.Field("kind", &Portion::kind).Field("amount", &Portion::amount);
  }
};

class Pantry : public Component {
  STK_COMPONENT(Pantry)
 public:
  // Registering Refill by name is what lets an event binding in the JSON call it. A method left
  // out here would be reported like Burn in the fault test.
  static void Reflect(TypeBuilder<Pantry>& t) {
    t.Field("count", &Pantry::count)
        .Field("name", &Pantry::name)
        .Field("portions", &Pantry::portions)
        .Field("next", &Pantry::next)
        .Field("tint", &Pantry::tint)
        .Field("onEmpty", &Pantry::onEmpty)
        .Method("Refill", &Pantry::Refill);
  }
  // Adds instead of setting, so a second call would show: one call with 5 takes a fresh count to
  // 5, two would take it to 10.
  void Refill(int n) { count += n; }
  int count = 0;
  std::string name;
  std::vector<Portion> portions;
  // Written in the JSON as "@Object#Pantry" and null when the key is absent, so readers such as
  // Walk test it before following it.
  Pantry* next = nullptr;
  Color tint;
  Event<> onEmpty;
};
STK_REGISTER_COMPONENT(Pantry)

class SceneFileTest : public test::EngineTest {};

// A refers to B in both its next field and its event binding although B comes later in the text,
// so references can be resolved only once the later objects exist.
TEST_F(SceneFileTest, ReadsFieldsRecordsReferencesAndBindings) {
  LoadScene(R"({ "scene": "Kitchen", // comments are allowed
    "objects": [
      {"name": "A", "layer": "Building", "components": {"Pantry": {
         "count": 2, "name": "left", "tint": "#ff0000",
         "portions": [{"kind": "Fish", "amount": 1.5}, {}],
         "next": "@B#Pantry",
         "onEmpty": [{"target": "@B#Pantry", "method": "Refill", "arg": 5}]}}},
      {"name": "B", "components": {"Pantry": {}}}
    ]})");
  auto* a = Find<Pantry>("A");
  auto* b = Find<Pantry>("B");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(scene_->Name(), "Kitchen");
  // The file gives the layer as a name while the object holds a number; Building is 7.
  EXPECT_EQ(a->Object()->Layer(), 7);
  EXPECT_EQ(a->count, 2);
  // Six hex digits carry no alpha, and the colour is expected to be fully opaque: ff becomes 1 and
  // 00 becomes 0.
  EXPECT_EQ(a->tint, (Color{1, 0, 0, 1}));
  ASSERT_EQ(a->portions.size(), 2u);
  EXPECT_EQ(a->portions[0].kind, Food::Fish);
  EXPECT_FLOAT_EQ(a->portions[0].amount, 1.5f);
  EXPECT_EQ(a->next, b);
  // Invoke passes nothing, so the 5 comes from the arg stored in the binding. B was loaded with an
  // empty Pantry and starts at 0.
  a->onEmpty.Invoke();
  EXPECT_EQ(b->count, 5);
}

TEST_F(SceneFileTest, EveryFaultIsReportedWithItsJsonPath) {
  // All three objects are faulty, and A has three faults of its own, so the test fails if loading
  // stops at the first one. Indexes in the paths count from 0: the object named C is /objects/2.
  SceneLoadResult r = SceneFile::LoadText(R"({ "objects": [
      {"name": "A", "components": {"Pantry": {"count": "many", "portions": [{"kind": "Cake"}], "next": "@Nowhere"}}},
      {"name": "B", "components": {"Oven": {}}},
      {"name": "C", "layer": "Sky", "components": {"Pantry": {"onEmpty": [{"target": "@A#Pantry", "method": "Burn"}]}}}
    ]})",
                                          "Bad.json");
  EXPECT_EQ(r.scene, nullptr);
  // The order in which faults are found is left open, but their number is not: an extra or a
  // repeated error fails the match. A bad binding is reported at its list entry, onEmpty/0, not at
  // the method key inside it.
  EXPECT_THAT(
      r.errors,
      ::testing::UnorderedElementsAre(
          "Bad.json: /objects/0/components/Pantry/count: expected an integer, found \"many\"",
          "Bad.json: /objects/0/components/Pantry/portions/0/kind: \"Cake\" is not one of Bread, "
          "Fish",
          "Bad.json: /objects/0/components/Pantry/next: \"@Nowhere\" names no object of the scene",
          "Bad.json: /objects/1/components/Oven: \"Oven\" is not a component type",
          "Bad.json: /objects/2/layer: expected a layer name, found \"Sky\"",
          "Bad.json: /objects/2/components/Pantry/onEmpty/0: \"@A#Pantry\" has no component with a "
          "method Burn"));
}

TEST_F(SceneFileTest, BrokenJsonAndWrongShapesNeverCrash) {
  // The inputs range from text that is not JSON to valid JSON of the wrong shape. An object name
  // with a slash is refused as well, because the slash separates names in paths such as Door/Bell.
  // The last text holds a number beyond the range of a double.
  for (const char* text : {"", "{", "[]", "{\"objects\": 5}", "{\"objects\": [5]}",
                           "{\"objects\": [{\"name\": 3}]}", "{\"objects\": [{\"name\": \"a/b\"}]}",
                           "{\"extra\": 1}", "11e11111111z1111111", "[1e999999]"}) {
    SceneLoadResult r = SceneFile::LoadText(text, "Fuzz.json");
    EXPECT_FALSE(r.errors.empty()) << text;
    EXPECT_EQ(r.scene, nullptr) << text;
  }
}

// Parts served from memory; every name the loader asked for is kept.
struct Parts {
  std::map<std::string, std::string> files;
  // A set, so a name requested twice is kept once and the order of requests does not matter.
  std::set<std::string> asked;
  // The returned function holds a pointer to this Parts, which must therefore stay alive and in
  // place for as long as the reader is used.
  SceneFile::PartReader Reader() {
    return [this](const std::string& name, std::string& text) {
      // Recorded before the lookup, so that names with no file count as asked for too; the fault
      // test expects K/missing.json among them.
      asked.insert(name);
      auto it = files.find(name);
      if (it == files.end()) return false;
      text = it->second;
      return true;
    };
  }
};

// Every object of a scene, depth first, with its count and its next reference.
std::vector<std::string> Walk(const Scene& scene) {
  std::vector<std::string> out;
  // Held in a std::function because the lambda calls itself by name. It captures by reference,
  // which is fine as long as it is not used after Walk returns.
  std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
    std::string line = o->Path();
    if (auto* p = o->GetComponent<Pantry>()) {
      // A Pantry adds its count, and an arrow with the target's path when next is set. Objects
      // without a Pantry give their path alone.
      line += " " + std::to_string(p->count) + (p->next ? " -> " + p->next->Object()->Path() : "");
    }
    out.push_back(line);
    // Children follow directly after their parent and in their own order, so a part inserted at
    // the wrong position changes the list.
    for (Transform* c : o->GetTransform().Children()) walk(c->Object());
  };
  for (SceneObject* o : scene.Roots()) walk(o);
  for (SceneObject* o : scene.Templates()) walk(o);
  return out;
}

TEST_F(SceneFileTest, PartsStandForTheirObjectsInTheirPlace) {
  Parts parts;
  // This part brings two objects, Shelf and Stool, which must both land between Door and Sink. It
  // also opens with a comment, and its reference to Door/Bell points to an object of the file that
  // includes it.
  parts.files["K/shelf.json"] = R"(// the shelf
    {"objects": [{"name": "Shelf", "components": {"Pantry": {"count": 2, "next": "@Door/Bell#Pantry"}},
                  "children": [{"name": "Jar"}, {"part": "K/jars.json"}, {"name": "Lid"}]},
                 {"name": "Stool"}]})";
  // Shelf is named as seen from the whole scene, although this part is inserted below it and does
  // not contain it.
  parts.files["K/jars.json"] =
      R"({"objects": [{"name": "Jar2", "components": {"Pantry": {"next": "@Shelf#Pantry"}}}]})";
  parts.files["K/crate.json"] =
      R"({"objects": [{"name": "Crate", "components": {"Pantry": {"count": 4}}}]})";
  const std::string oneFile = R"({"scene": "Kitchen", "objects": [
      {"name": "Door", "children": [{"name": "Bell", "components": {"Pantry": {"count": 1}}}]},
      {"name": "Shelf", "components": {"Pantry": {"count": 2, "next": "@Door/Bell#Pantry"}},
       "children": [{"name": "Jar"}, {"name": "Jar2", "components": {"Pantry": {"next": "@Shelf#Pantry"}}},
                    {"name": "Lid"}]},
      {"name": "Stool"}, {"name": "Sink"}],
    "templates": [{"name": "Crate", "components": {"Pantry": {"count": 4}}}]})";
  // A comment key is accepted beside part, whereas the next test shows that a name key there is a
  // fault.
  const std::string withParts = R"({"scene": "Kitchen", "objects": [
      {"name": "Door", "children": [{"name": "Bell", "components": {"Pantry": {"count": 1}}}]},
      {"part": "K/shelf.json"}, {"name": "Sink"}],
    "templates": [{"part": "K/crate.json", "comment": "copied by the delivery"}]})";
  SceneLoadResult whole = SceneFile::LoadText(oneFile, "Kitchen.json");
  SceneLoadResult composed = SceneFile::LoadText(withParts, "Kitchen.json", parts.Reader());
  // Both scenes are dereferenced below, so a failed load has to end the test here, with the
  // composed scene's errors printed.
  ASSERT_TRUE(whole.scene && composed.scene) << ::testing::PrintToString(composed.errors);
  EXPECT_EQ(Walk(*composed.scene), Walk(*whole.scene));
  EXPECT_EQ(composed.scene->Name(), "Kitchen");
  EXPECT_EQ(composed.scene->ObjectCount(), whole.scene->ObjectCount());
}

TEST_F(SceneFileTest, FaultsInPartsNameThePartAndThePathInIt) {
  Parts parts;
  // Faults of its own and a nested part in one file: errors from K/b.json must carry that name and
  // a path starting afresh at its own root.
  parts.files["K/a.json"] = R"({"objects": [{"name": "A"},
      {"name": "B", "components": {"Pantry": {"count": "many", "next": "@Nowhere#Pantry"}},
       "children": [{"part": "K/b.json"}]}]})";
  parts.files["K/b.json"] = R"({"objects": [{"name": "C", "layer": "Sky"}]})";
  parts.files["K/broken.json"] = R"({"objects": [)";
  parts.files["K/scene.json"] = R"({"scene": "Other", "objects": []})";
  // Includes itself. The rule that a part may appear only once in a scene ends what would
  // otherwise be endless inclusion.
  parts.files["K/self.json"] = R"({"objects": [{"part": "K/self.json"}]})";
  parts.files["K/list.json"] = R"([{"name": "D"}])";
  // Each entry tries one case, and its position is the index in the expected path. K/a.json comes
  // back at entry 5 and is refused there. Entry 8 earns two errors, one for the extra name and one
  // because K/b.json was already taken in through K/a.json at entry 0.
  SceneLoadResult r = SceneFile::LoadText(R"({"objects": [
      {"part": "K/a.json"}, {"part": "K/broken.json"}, {"part": "K/scene.json"}, {"part": "K/self.json"},
      {"part": "K/list.json"}, {"part": "K/a.json"}, {"part": "K/missing.json"}, {"part": 5},
      {"part": "K/b.json", "name": "X"},
      {"part": "/etc/passwd.json"}, {"part": "../up.json"}, {"part": "K/../../up.json"}, {"part": "K/./a.json"},
      {"part": "K\\a.json"}, {"part": "K//a.json"}, {"part": "K/a.txt"}, {"part": ".json"}, {"part": ""}]})",
                                          "Top.json", parts.Reader());
  EXPECT_EQ(r.scene, nullptr);
  // Starts with the quote that closes the name, so each expected string below opens the quote and
  // stops right after the name. For the empty name at entry 17 the two quotes meet.
  const std::string badName =
      "\" is not a part name (a .json file inside the scene folder: relative, no '..')";
  EXPECT_THAT(
      r.errors,
      ::testing::UnorderedElementsAre(
          "K/a.json: /objects/1/components/Pantry/count: expected an integer, found \"many\"",
          "K/a.json: /objects/1/components/Pantry/next: \"@Nowhere#Pantry\" names no object of the "
          "scene",
          "K/b.json: /objects/0/layer: expected a layer name, found \"Sky\"",
          ::testing::StartsWith("K/broken.json: /: not valid JSON: "),
          "K/scene.json: /scene: \"scene\" is not a key of a part file (objects)",
          "K/self.json: /objects/0/part: \"K/self.json\" is already part of the scene",
          "K/list.json: /: expected a part {\"objects\": [...]}, found [{\"name\":\"D\"}]",
          "Top.json: /objects/5/part: \"K/a.json\" is already part of the scene",
          "Top.json: /objects/6/part: \"K/missing.json\": no such part file, or it cannot be read",
          "Top.json: /objects/7/part: expected the name of a part file, found 5",
          "Top.json: /objects/8/name: \"name\" is not a key of a part entry (part)",
          "Top.json: /objects/8/part: \"K/b.json\" is already part of the scene",
          "Top.json: /objects/9/part: \"/etc/passwd.json" + badName,
          "Top.json: /objects/10/part: \"../up.json" + badName,
          "Top.json: /objects/11/part: \"K/../../up.json" + badName,
          "Top.json: /objects/12/part: \"K/./a.json" + badName,
          "Top.json: /objects/13/part: \"K\\a.json" + badName,
          "Top.json: /objects/14/part: \"K//a.json" + badName,
          "Top.json: /objects/15/part: \"K/a.txt" + badName,
          "Top.json: /objects/16/part: \".json" + badName,
          "Top.json: /objects/17/part: \"" + badName));
  // A name that could leave the scene folder never reaches the reader.
  EXPECT_EQ(parts.asked,
            (std::set<std::string>{"K/a.json", "K/b.json", "K/broken.json", "K/scene.json",
                                   "K/self.json", "K/list.json", "K/missing.json"}));
  // Read from text alone, a part entry is a fault, not a file read.
  SceneLoadResult alone = SceneFile::LoadText(R"({"objects": [{"part": "K/b.json"}]})", "Top.json");
  // The reader argument is left out here, so even a well-formed part name must be refused, with
  // exactly one error.
  EXPECT_THAT(
      alone.errors,
      ::testing::ElementsAre(
          "Top.json: /objects/0/part: \"K/b.json\": parts are read only beside a scene file"));
}

TEST_F(SceneFileTest, PartsNestOnlySoDeep) {
  Parts parts;
  // Builds a chain in which p0 includes p1, p1 includes p2 and so on. Twelve files reach well past
  // the bound, so the depth has to stop the load and not a missing file.
  for (int i = 0; i < 12; ++i) {
    parts.files["p" + std::to_string(i) + ".json"] =
        R"({"objects": [{"name": "N", "children": [{"part": "p)" + std::to_string(i + 1) +
        R"(.json"}]}]})";
  }
  SceneLoadResult r =
      SceneFile::LoadText(R"({"objects": [{"part": "p0.json"}]})", "Top.json", parts.Reader());
  // p0 is the first level and p7 the eighth, so p8 is the first name refused. A single error shows
  // that nothing beyond it is tried.
  EXPECT_THAT(r.errors, ::testing::ElementsAre(
                            ::testing::HasSubstr("p8.json\": parts nest more than 8 deep")));
}

// Nesting past the bound is one error naming the file and the path where it starts, however
// deep the text goes; nesting within it still loads.
TEST_F(SceneFileTest, NestingDeeperThanTheBoundIsRefusedWithItsPath) {
  // A depth of 2 gives "count": [[]]. The brackets already sit inside five levels: the file, the
  // object list, the object, its components and the Pantry.
  auto nested = [](std::size_t depth) {
    std::string inner(depth, '[');
    inner += std::string(depth, ']');
    return "{\"objects\": [{\"name\": \"A\", \"components\": {\"Pantry\": {\"count\": " + inner +
           "}}}]}";
  };
  // The first depth is only just past the bound, 265 levels with the five outer ones; the second
  // is far past it.
  for (std::size_t depth : {std::size_t{260}, std::size_t{30000}}) {
    SCOPED_TRACE(depth);
    SceneLoadResult r = SceneFile::LoadText(nested(depth), "Deep.json");
    // A list is also the wrong type for count, yet the depth error must stand alone. The assertion
    // guards the reads of errors[0] below.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.scene, nullptr);
    EXPECT_THAT(r.errors[0],
                ::testing::StartsWith("Deep.json: /objects/0/components/Pantry/count/0/0/"));
    EXPECT_THAT(r.errors[0], ::testing::EndsWith(": nested deeper than 256 levels"));
  }
  // Objects 100 deep (two levels of JSON each) are within it.
  std::string chain = "{\"name\": \"O\"}";
  // The innermost object ends up at level 203: two for the file and its object list, 200 for the
  // wrappers, and one for itself.
  for (int i = 0; i < 100; ++i) chain = "{\"name\": \"O\", \"children\": [" + chain + "]}";
  SceneLoadResult r = SceneFile::LoadText("{\"objects\": [" + chain + "]}", "Chain.json");
  // The streamed text is evaluated only when the check fails, so errors[0] is not touched while
  // the list is empty.
  EXPECT_TRUE(r.errors.empty()) << r.errors[0];
  EXPECT_NE(r.scene, nullptr);
}

TEST_F(SceneFileTest, OnlyRegularFilesOfASceneSizeAreRead) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("stockade-scenes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string huge = (dir / "Huge.json").string();
  { std::ofstream(huge) << "{}"; }
  // One byte over the limit, the smallest size that must be refused. The stream above has been
  // closed by then, so its two bytes are already written.
  std::filesystem::resize_file(huge, SceneFile::kMaxFileBytes + 1);  // sparse: no disk used
  struct Case {
    std::string path;
    std::string error;
  };
  // The device never reaches an end of file, so its kind has to be checked before its content is
  // read. These errors carry only the file name, as no JSON was reached.
  const Case cases[] = {
      {"/dev/zero", "/dev/zero: not a regular file"},
      {dir.string(), dir.string() + ": not a regular file"},
      {huge, huge + ": larger than 64 MB, too large for a scene file"},
      {(dir / "Missing.json").string(), (dir / "Missing.json").string() + ": cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SceneLoadResult r = SceneFile::LoadFile(c.path);
    EXPECT_EQ(r.scene, nullptr);
    EXPECT_THAT(r.errors, ::testing::ElementsAre(c.error));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace stk
