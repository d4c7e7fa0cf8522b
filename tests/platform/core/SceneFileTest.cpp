// Scene files: every fault reported with file, JSON path and what was expected.
#include <gmock/gmock.h>

#include "platform/reflect/SceneFile.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

// The strings below are the spellings scene data uses; the fault text for a wrong value lists them
// in this order, as in "Bread, Fish".
enum class Food { Bread, Fish };
STK_ENUM(Food, "Bread", "Fish")

struct Portion {
  Food kind = Food::Bread;
  float amount = 0;
  static void Reflect(RecordBuilder<Portion>& r) { r.Field("kind", &Portion::kind).Field("amount", &Portion::amount); }
};

// Holds fields of several kinds, so one component in the scene text tries out reading them
// together. The names given in Reflect are the JSON keys and show up in the fault paths, so
// renaming one means changing the scene texts and expected messages too.
class Pantry : public Component {
  STK_COMPONENT(Pantry)
 public:
  static void Reflect(TypeBuilder<Pantry>& t) {
    t.Field("count", &Pantry::count)
        .Field("name", &Pantry::name)
        .Field("portions", &Pantry::portions)
        .Field("next", &Pantry::next)
        .Field("tint", &Pantry::tint)
        .Field("onEmpty", &Pantry::onEmpty)
        .Method("Refill", &Pantry::Refill);
  }
  void Refill(int n) { count += n; }
  int count = 0;
  std::string name;
  std::vector<Portion> portions;
  Pantry* next = nullptr;
  Color tint;
  Event<> onEmpty;
};
STK_REGISTER_COMPONENT(Pantry)

class SceneFileTest : public test::EngineTest {};

// A refers to B before B has appeared in the list, so references and event targets must be settled
// once the objects exist. The empty record in portions still counts as an entry, giving a size of
// 2. Invoke passes the stored argument 5 to Refill on B, taking its count from 0 to 5.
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
  EXPECT_EQ(a->Object()->Layer(), 7);
  EXPECT_EQ(a->count, 2);
  EXPECT_EQ(a->tint, (Color{1, 0, 0, 1}));
  ASSERT_EQ(a->portions.size(), 2u);
  EXPECT_EQ(a->portions[0].kind, Food::Fish);
  EXPECT_FLOAT_EQ(a->portions[0].amount, 1.5f);
  EXPECT_EQ(a->next, b);
  a->onEmpty.Invoke();
  EXPECT_EQ(b->count, 5);
}

// One load must gather six faults across three objects, so reading has to go on after a bad field
// or component. The matcher ignores order but demands exactly these messages: an extra follow-on
// fault would fail the test too.
TEST_F(SceneFileTest, EveryFaultIsReportedWithItsJsonPath) {
  SceneLoadResult r = SceneFile::LoadText(R"({ "objects": [
      {"name": "A", "components": {"Pantry": {"count": "many", "portions": [{"kind": "Cake"}], "next": "@Nowhere"}}},
      {"name": "B", "components": {"Oven": {}}},
      {"name": "C", "layer": "Sky", "components": {"Pantry": {"onEmpty": [{"target": "@A#Pantry", "method": "Burn"}]}}}
    ]})",
                                          "Bad.json");
  EXPECT_EQ(r.scene, nullptr);
  EXPECT_THAT(r.errors, ::testing::UnorderedElementsAre(
                            "Bad.json: /objects/0/components/Pantry/count: expected an integer, found \"many\"",
                            "Bad.json: /objects/0/components/Pantry/portions/0/kind: \"Cake\" is not one of Bread, Fish",
                            "Bad.json: /objects/0/components/Pantry/next: \"@Nowhere\" names no object of the scene",
                            "Bad.json: /objects/1/components/Oven: \"Oven\" is not a component type",
                            "Bad.json: /objects/2/layer: expected a layer name, found \"Sky\"",
                            "Bad.json: /objects/2/components/Pantry/onEmpty/0: \"@A#Pantry\" has no component with a method Burn"));
}

TEST_F(SceneFileTest, BrokenJsonAndWrongShapesNeverCrash) {
  // The last two texts strain number parsing: a huge exponent broken off by a letter, and an
  // exponent beyond the range of a double. Both must end as reported errors.
  for (const char* text : {"", "{", "[]", "{\"objects\": 5}", "{\"objects\": [5]}", "{\"objects\": [{\"name\": 3}]}",
                           "{\"objects\": [{\"name\": \"a/b\"}]}", "{\"extra\": 1}",
                           "11e11111111z1111111", "[1e999999]"}) {
    SceneLoadResult r = SceneFile::LoadText(text, "Fuzz.json");
    EXPECT_FALSE(r.errors.empty()) << text;
    EXPECT_EQ(r.scene, nullptr) << text;
  }
}

}  // namespace
}  // namespace stk
