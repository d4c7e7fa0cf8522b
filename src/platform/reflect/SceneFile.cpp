/*
 * Loads scene files with the part files they take in, and checks them with registered validators.
 * Load parses the text, lets Builder create the objects and components, then reads the component
 * fields and last resolves the references, since a field may name an object that comes later in
 * the file. Errors gather in one ReadContext, and a scene is returned only when there are none.
 * Check loads the same way but also records where each object came from, so that Relocate can
 * point a finding at the part file and JSON path it concerns.
 */
#include "platform/reflect/SceneFile.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Codec.h"
#include "platform/reflect/JsonDocument.h"

namespace stk {
namespace {

struct NamedValidator {
  std::string name;
  SceneFile::Validator fn;
};

// A function-local static is built on first use, so AddValidator works even when called while
// other static objects are being initialized.
std::vector<NamedValidator>& Validators() {
  static std::vector<NamedValidator> v;
  return v;
}

// Parts inside parts, at most: deeper is surely a mistake, and the reading recurses.
constexpr std::size_t kMaxPartDepth = 8;

// Where an object stands in the files of its scene, for the validator's findings.
struct Origin {
  std::string file;
  std::string jsonPath;
};
using Origins = std::unordered_map<const SceneObject*, Origin>;

// A component created but not yet filled. data points into a parsed document, which must stay
// alive and unchanged until ReadComponents has run.
struct PendingComponent {
  Component* component;
  const json* data;
  std::string file;                   // the file it stands in (the scene's, or a part's)
  std::vector<std::string> segments;  // where it stands in that file, for messages
};

bool ReadWhole(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Read straight into one string: a string stream copied the whole file twice over.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // When the size cannot be had, the limit is still kept by the count in the loop.
  if (!ec && size > SceneFile::kMaxFileBytes) return false;
  if (!ec) text.reserve(static_cast<std::size_t>(size));
  char chunk[1 << 16];
  // The last read comes up short and sets failbit, so gcount and not the stream state tells
  // whether bytes arrived: 100,000 bytes come as 65,536, then 34,464, then 0.
  while (in.read(chunk, sizeof chunk), in.gcount() > 0) {
    // The file may grow while it is read.
    if (text.size() + static_cast<std::size_t>(in.gcount()) > SceneFile::kMaxFileBytes)
      return false;
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  // eofbit and failbit are the normal end here; only badbit means a failed read.
  return !in.bad();
}

// Parts are read from the folder the scene file stands in; their names were checked.
SceneFile::PartReader FolderParts(std::filesystem::path folder) {
  return [folder = std::move(folder)](const std::string& name, std::string& text) {
    const std::filesystem::path path = folder / name;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && ReadWhole(path, text);
  };
}

// Call Objects for each top-level list first, then ReadComponents once. The scene, context and
// part reader are held by reference and must outlive the Builder.
class Builder {
 public:
  Builder(Scene& scene, ReadContext& ctx, const SceneFile::PartReader& parts, Origins* origins)
      : scene_(scene), ctx_(ctx), parts_(parts), origins_(origins) {}

  void Objects(const json& list, bool templates) { Entries(list, nullptr, templates); }

  // Field values are read once every object exists, so that references can resolve.
  void ReadComponents() {
    for (auto& pc : pending_) {
      // Puts the context back where the component stands, so messages name its file and full path.
      // LeaveFile restores the whole previous path, so these Push calls need no Pop.
      ctx_.EnterFile(pc.file);
      for (auto& s : pc.segments) ctx_.Push(s);
      const TypeInfo& type = pc.component->Type();
      ReadFields(type, type.self(pc.component), *pc.data, ctx_);
      ctx_.LeaveFile();
    }
  }

 private:
  // A list of objects; a part entry in it stands for the objects of its part, in its place.
  void Entries(const json& list, SceneObject* parent, bool isTemplate) {
    if (!list.is_array()) {
      ctx_.Error("expected an array of objects, found " + Describe(list));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      ReadPath p(ctx_, i);
      if (list[i].is_object() && list[i].contains("part")) {
        Part(list[i], parent, isTemplate);
      } else {
        Object(list[i], parent, isTemplate);
      }
    }
  }

  // Reads one part file and adds its objects under the parent of the entry. A failed check reports
  // an error and leaves the part out, while reading of the rest goes on. Stray keys in the entry
  // are reported without stopping the part from being read.
  void Part(const json& entry, SceneObject* parent, bool isTemplate) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() != "part" && it.key() != "comment") {
        ReadPath p(ctx_, it.key());
        ctx_.Error("\"" + it.key() + "\" is not a key of a part entry (part)");
      }
    }
    ReadPath p(ctx_, "part");
    const json& value = entry["part"];
    if (!value.is_string()) {
      ctx_.Error("expected the name of a part file, found " + Describe(value));
      return;
    }
    const std::string name = value.get<std::string>();
    if (!SceneFile::IsPartName(name)) {
      ctx_.Error("\"" + name +
                 "\" is not a part name (a .json file inside the scene folder: relative, no '..')");
      return;
    }
    // LoadText may hand over an empty reader; calling it would throw std::bad_function_call.
    if (!parts_) {
      ctx_.Error("\"" + name + "\": parts are read only beside a scene file");
      return;
    }
    // depth_ is 0 while the scene file itself is read, so parts may nest 8 levels and the ninth is
    // refused.
    if (depth_ >= kMaxPartDepth) {
      ctx_.Error("\"" + name + "\": parts nest more than " + std::to_string(kMaxPartDepth) +
                 " deep");
      return;
    }
    // The same reader serves every depth, so one set of names covers the whole load. Besides
    // duplicates this stops a part that takes in itself, directly or through another.
    if (!taken_.insert(name).second) {
      ctx_.Error("\"" + name + "\" is already part of the scene");
      return;
    }
    std::string text;
    if (!parts_(name, text)) {
      ctx_.Error("\"" + name + "\": no such part file, or it cannot be read");
      return;
    }
    // The part's document is kept to the end: its components' field values are read last.
    documents_.push_back(std::make_unique<json>());
    // The reference stays valid while nested parts grow documents_, as the vector moves only the
    // unique_ptrs.
    json& doc = *documents_.back();
    // From here messages name the part, with paths from its root. Each return below must come
    // after LeaveFile, because p then pops "part" from the path of the outer file.
    ctx_.EnterFile(name);
    try {
      doc = JsonDocument::Parse(text);
    } catch (const JsonDocument::TooDeep& e) {
      ctx_.Error(std::string(e.what()) + " at " + e.path);
      ctx_.LeaveFile();
      return;
    } catch (const json::exception& e) {
      ctx_.Error(std::string("not valid JSON: ") + e.what());
      ctx_.LeaveFile();
      return;
    }
    if (!doc.is_object() || !doc.contains("objects")) {
      ctx_.Error("expected a part {\"objects\": [...]}, found " + Describe(doc));
    } else {
      ++depth_;
      for (auto it = doc.begin(); it != doc.end(); ++it) {
        ReadPath key(ctx_, it.key());
        if (it.key() == "objects") {
          // The same parent and template flag pass through, so the part's objects land where its
          // entry stood.
          Entries(it.value(), parent, isTemplate);
        } else if (it.key() != "comment") {
          ctx_.Error("\"" + it.key() + "\" is not a key of a part file (objects)");
        }
      }
      --depth_;
    }
    ctx_.LeaveFile();
  }

  // Creates the object and applies its keys, going on after a bad name or value so that later
  // faults are found too. An object made under a faulty name is never handed out, because Load
  // drops the scene on any error.
  void Object(const json& j, SceneObject* parent, bool isTemplate) {
    if (!j.is_object()) {
      ctx_.Error("expected an object, found " + Describe(j));
      return;
    }
    std::string name;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
      ReadPath p(ctx_, "name");
      ctx_.Error("expected a non-empty object name");
      name = "(unnamed)";
    } else {
      name = j["name"].get<std::string>();
      // These characters carry meaning in references: "@A/B#Type" splits at them. The name is not
      // empty here, so name[0] exists.
      if (name.find('/') != std::string::npos || name.find('#') != std::string::npos ||
          name[0] == '@') {
        ReadPath p(ctx_, "name");
        ctx_.Error("\"" + name + "\" is not a valid object name (no '/', '#' or leading '@')");
      }
    }
    // Only a root is created as a template; below it, children are made the usual way under their
    // parent.
    SceneObject* o = parent
                         ? scene_.CreateObject(name, parent)
                         : (isTemplate ? scene_.CreateTemplate(name) : scene_.CreateObject(name));
    if (origins_) (*origins_)[o] = {ctx_.File(), ctx_.JsonPath()};
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      ReadPath p(ctx_, key);
      if (key == "name") continue;
      if (key == "active") {
        bool active = true;
        Codec<bool>::Read(v, active, ctx_);
        o->SetActive(active);
      } else if (key == "layer") {
        int layer = v.is_string() ? Layers::NameToLayer(v.get<std::string>()) : -1;
        if (layer < 0) {
          ctx_.Error("expected a layer name, found " + Describe(v));
        } else {
          o->SetLayer(layer);
        }
      } else if (key == "position") {
        glm::vec3 pos(0);
        Codec<glm::vec3>::Read(v, pos, ctx_);
        o->GetTransform().SetLocalPosition(pos);
      } else if (key == "rotation") {
        glm::quat r(1, 0, 0, 0);
        Codec<glm::quat>::Read(v, r, ctx_);
        o->GetTransform().SetLocalRotation(r);
      } else if (key == "scale") {
        glm::vec3 s(1);
        // A single number scales evenly: 2 gives (2, 2, 2).
        if (v.is_number()) {
          s = glm::vec3(v.get<float>());
        } else {
          Codec<glm::vec3>::Read(v, s, ctx_);
        }
        o->GetTransform().SetLocalScale(s);
      } else if (key == "components") {
        Components(v, o);
      } else if (key == "children") {
        Entries(v, o, isTemplate);
      } else if (key == "comment") {
        continue;
      } else {
        ctx_.Error("\"" + key +
                   "\" is not a key of a scene object (name, active, layer, position, rotation, "
                   "scale, components, children)");
      }
    }
  }

  // Adds the components at once but only queues their fields. Because the types are object keys,
  // the data can name each type at most once per object.
  void Components(const json& j, SceneObject* o) {
    if (!j.is_object()) {
      ctx_.Error("expected an object of components by type name, found " + Describe(j));
      return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      ReadPath p(ctx_, it.key());
      const TypeInfo* type = TypeRegistry::Get().Find(it.key());
      if (!type || !type->IsComponent()) {
        ctx_.Error("\"" + it.key() + "\" is not a component type");
        continue;
      }
      if (!type->factory) {
        ctx_.Error("\"" + it.key() + "\" is an abstract component type");
        continue;
      }
      Component* c = o->AddComponent(*type);
      // The path is copied, since ctx_ will have left it by the time the fields are read. It ends
      // in "components" and the type name, so later messages point to the field.
      pending_.push_back({c, &it.value(), ctx_.File(), ctx_.PathSegments()});
    }
  }

  Scene& scene_;
  ReadContext& ctx_;
  const SceneFile::PartReader& parts_;
  Origins* origins_;
  std::vector<PendingComponent> pending_;
  std::vector<std::unique_ptr<json>> documents_;
  std::unordered_set<std::string> taken_;
  std::size_t depth_ = 0;
};

// Loads a scene from text for LoadText, LoadPath and OwnerOf. parts may be empty and origins null;
// origins, when given, is filled with raw object pointers that are good only while the returned
// scene lives.
SceneLoadResult Load(std::string_view text, const std::string& fileName,
                     const SceneFile::PartReader& parts, Origins* origins) {
  SceneLoadResult result;
  ReadContext ctx(fileName);
  json doc;
  try {
    doc = JsonDocument::Parse(text);
  } catch (const JsonDocument::TooDeep& e) {
    result.errors.push_back(fileName + ": " + e.path + ": " + e.what());
    return result;
  } catch (const json::exception& e) {  // also a number too large for any type
    ctx.Error(std::string("not valid JSON: ") + e.what());
    result.errors = ctx.Errors();
    return result;
  }
  if (!doc.is_object()) {
    ctx.Error("expected a scene object {\"scene\": ..., \"objects\": [...]}, found " +
              Describe(doc));
    result.errors = ctx.Errors();
    return result;
  }
  // Without a "scene" key the file name serves: "Level_1.json" gives "Level_1".
  std::string name = std::filesystem::path(fileName).stem().string();
  if (doc.contains("scene")) {
    ReadPath p(ctx, "scene");
    if (doc["scene"].is_string()) {
      name = doc["scene"].get<std::string>();
    } else {
      ctx.Error("expected the scene name as text, found " + Describe(doc["scene"]));
    }
  }
  auto scene = std::make_unique<Scene>(name);
  try {
    Builder builder(*scene, ctx, parts, origins);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      ReadPath p(ctx, it.key());
      if (it.key() == "objects") {
        builder.Objects(it.value(), false);
      } else if (it.key() == "templates") {
        builder.Objects(it.value(), true);
      } else if (it.key() != "scene" && it.key() != "comment") {
        ctx.Error("\"" + it.key() + "\" is not a key of a scene file (scene, objects, templates)");
      }
    }
    builder.ReadComponents();
    ctx.ResolveReferences(*scene);
  } catch (const std::exception& e) {
    // A value no codec foresaw must still end as a message, never as a crash.
    ctx.Error(std::string("cannot be read: ") + e.what());
  }
  result.errors = ctx.Errors();
  if (result.errors.empty()) result.scene = std::move(scene);
  return result;
}

SceneLoadResult LoadPath(const std::string& path, const SceneFile::PartReader& parts,
                         Origins* origins) {
  // Only a regular file of a scene's size is read: a device or a pipe may never end.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // A missing file passes this test and ends below as "cannot be read".
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    SceneLoadResult r;
    r.errors.push_back(path + ": not a regular file");
    return r;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // ReadWhole has the same limit but returns only false; testing here gives the user the reason.
  if (!ec && size > SceneFile::kMaxFileBytes) {
    SceneLoadResult r;
    r.errors.push_back(path + ": larger than " + std::to_string(SceneFile::kMaxFileBytes >> 20) +
                       " MB, too large for a scene file");
    return r;
  }
  std::string text;
  if (!ReadWhole(path, text)) {
    SceneLoadResult r;
    r.errors.push_back(path + ": cannot be read");
    return r;
  }
  return Load(text, std::filesystem::path(path).filename().string(), parts, origins);
}

// A validator's finding "FILE: @A/B#Type: field/0: what" on an object that stands in a part
// becomes "PART: /objects/2/children/0/components/Type/field/0: what". Other findings stay.
std::string Relocate(const std::string& finding, const std::string& file, const Scene& scene,
                     const Origins& origins) {
  // For file "Level.json", the finding "Level.json: @A/B#Door: Stages/1: missing" looks up A/B. If
  // its origin is "rooms/hall.json" and "/objects/2", the result is "rooms/hall.json:
  // /objects/2/components/Door/Stages/1: missing".
  const std::string lead = file + ": @";
  if (finding.rfind(lead, 0) != 0) return finding;
  const std::size_t hash = finding.find('#', lead.size());
  if (hash == std::string::npos) return finding;
  const SceneObject* o =
      scene.Find(std::string_view(finding).substr(lead.size(), hash - lead.size()));
  auto it = o ? origins.find(o) : origins.end();
  if (it == origins.end() || it->second.file == file) return finding;
  std::size_t end = finding.find(": ", hash);
  // With no ": " after the type, end is npos and the huge count takes the rest of the text.
  std::string path =
      it->second.jsonPath + "/components/" + finding.substr(hash + 1, end - hash - 1);
  if (end == std::string::npos) return it->second.file + ": " + path;
  std::string what = finding.substr(end + 2);
  // A field path that leads the text ("Stages/1/Requirements/0: ...") joins the JSON path.
  const std::size_t colon = what.find(": ");
  // The text before the colon counts as a field path only if it holds nothing but letters, digits,
  // '_' and '/'; "too few stages: 3" has spaces and stays text.
  if (colon != std::string::npos && colon > 0 &&
      what.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_/") >=
          colon) {
    path += "/" + what.substr(0, colon);
    what = what.substr(colon + 2);
  }
  return it->second.file + ": " + path + ": " + what;
}

// Whether the text is a part file ({"objects": [...]} and nothing a scene file adds).
bool LooksLikePart(const std::string& path) {
  // A scene file with nothing but "objects" passes as well; when OwnerOf then finds no owner,
  // Check loads it as a scene.
  std::string text;
  if (!ReadWhole(path, text)) return false;
  try {
    const json doc = JsonDocument::Parse(text);
    if (!doc.is_object() || !doc.contains("objects")) return false;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() != "objects" && it.key() != "comment") return false;
    }
    return true;
  } catch (const json::exception&) {
    return false;
  } catch (const JsonDocument::TooDeep&) {
    return false;
  }
}

// The scene file that takes in the part at `path`: one in a folder above the part's that
// names it among its parts. Empty when none does.
std::string OwnerOf(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path part = fs::absolute(path, ec).lexically_normal();
  if (ec || !LooksLikePart(path)) return {};
  fs::path folder = part.parent_path();
  for (std::size_t up = 0; up < kMaxPartDepth && folder.has_relative_path(); ++up) {
    folder = folder.parent_path();
    // Part entries are written relative to the scene's folder, so the name depends on the folder
    // searched: "/s/rooms/hall.json" is "rooms/hall.json" from "/s".
    const std::string name = part.lexically_relative(folder).generic_string();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
      const fs::path& candidate = entry.path();
      if (candidate.extension() != ".json" || candidate == part || !entry.is_regular_file(ec))
        continue;
      std::string text;
      // The plain text search spares files without parts the full load.
      if (!ReadWhole(candidate, text) || text.find("\"part\"") == std::string::npos) continue;
      bool takes = false;
      SceneFile::PartReader reader = FolderParts(folder);
      // This load runs only for the names it asks of the reader; its scene and errors are dropped.
      // Nested parts are asked for too, so a part within a part can also lead to the owner.
      Load(
          text, candidate.filename().string(),
          [&](const std::string& n, std::string& t) {
            takes = takes || n == name;
            return reader(n, t);
          },
          nullptr);
      if (takes) return candidate.string();
    }
  }
  return {};
}

}  // namespace

SceneLoadResult SceneFile::LoadText(std::string_view text, const std::string& fileName,
                                    const PartReader& parts) {
  return Load(text, fileName, parts, nullptr);
}

SceneLoadResult SceneFile::LoadFile(const std::string& path) {
  return LoadPath(path, FolderParts(std::filesystem::path(path).parent_path()), nullptr);
}

bool SceneFile::IsPartName(const std::string& name) {
  if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0) return false;
  if (name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return false;
  }
  // "rooms/hall.json" is split into "rooms" and "hall.json" and accepted; "rooms//hall.json" fails
  // on an empty step and "../hall.json" on the first.
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string_view step(name.data() + start, end - start);
    if (step.empty() || step == "." || step == "..") return false;
    start = end + 1;
  }
  return true;
}

// Registering a name again replaces the function in place, so the validators keep their order and
// the old one no longer runs.
void SceneFile::AddValidator(std::string name, Validator validator) {
  for (auto& v : Validators()) {
    if (v.name == name) {
      v.fn = std::move(validator);
      return;
    }
  }
  Validators().push_back({std::move(name), std::move(validator)});
}

std::vector<std::string> SceneFile::Check(const std::string& path) {
  // A part is checked through the scene that takes it in, because its references may name objects
  // outside it. Validators run only on a scene that loaded without errors; otherwise the load's
  // own errors are returned.
  const std::string owner = OwnerOf(path);
  const std::string& scenePath = owner.empty() ? path : owner;
  Origins origins;
  SceneLoadResult r =
      LoadPath(scenePath, FolderParts(std::filesystem::path(scenePath).parent_path()), &origins);
  if (!r.scene) return r.errors;
  std::vector<std::string> errors;
  std::string file = std::filesystem::path(scenePath).filename().string();
  for (auto& v : Validators()) v.fn(*r.scene, errors, file);
  for (std::string& e : errors) e = Relocate(e, file, *r.scene, origins);
  return errors;
}

SceneManager::SceneSource SceneFile::DirectorySource(std::string dir) {
  // dir is captured by value, since the returned source is used after this call has ended.
  return [dir](const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
    std::string path = dir + "/" + name + ".json";
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find("..") != std::string::npos || !std::filesystem::exists(path)) {
      error = "no scene file " + name + ".json";
      return nullptr;
    }
    SceneLoadResult r = LoadFile(path);
    if (!r.scene) {
      for (auto& e : r.errors) error += (error.empty() ? "" : "\n") + e;
      return nullptr;
    }
    return std::move(r.scene);
  };
}

}  // namespace stk
