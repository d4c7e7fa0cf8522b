#include "platform/reflect/SceneFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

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

std::vector<NamedValidator>& Validators() {
  static std::vector<NamedValidator> v;
  return v;
}

struct PendingComponent {
  Component* component;
  const json* data;
  std::vector<std::string> segments;  // where it stands in the file, for messages
};

class Builder {
 public:
  Builder(Scene& scene, ReadContext& ctx) : scene_(scene), ctx_(ctx) {}

  void Objects(const json& list, bool templates) {
    if (!list.is_array()) {
      ctx_.Error("expected an array of objects, found " + Describe(list));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      ReadPath p(ctx_, i);
      Object(list[i], nullptr, templates);
    }
  }

  // Field values are read once every object exists, so that references can resolve.
  void ReadComponents() {
    for (auto& pc : pending_) {
      for (auto& s : pc.segments) ctx_.Push(s);
      const TypeInfo& type = pc.component->Type();
      ReadFields(type, type.self(pc.component), *pc.data, ctx_);
      for (std::size_t i = 0; i < pc.segments.size(); ++i) ctx_.Pop();
    }
  }

 private:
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
      if (name.find('/') != std::string::npos || name.find('#') != std::string::npos || name[0] == '@') {
        ReadPath p(ctx_, "name");
        ctx_.Error("\"" + name + "\" is not a valid object name (no '/', '#' or leading '@')");
      }
    }
    SceneObject* o = parent ? scene_.CreateObject(name, parent)
                            : (isTemplate ? scene_.CreateTemplate(name) : scene_.CreateObject(name));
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
        if (v.is_number()) {
          s = glm::vec3(v.get<float>());
        } else {
          Codec<glm::vec3>::Read(v, s, ctx_);
        }
        o->GetTransform().SetLocalScale(s);
      } else if (key == "components") {
        Components(v, o);
      } else if (key == "children") {
        if (!v.is_array()) {
          ctx_.Error("expected an array of objects, found " + Describe(v));
          continue;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
          ReadPath c(ctx_, i);
          Object(v[i], o, isTemplate);
        }
      } else if (key == "comment") {
        continue;
      } else {
        ctx_.Error("\"" + key + "\" is not a key of a scene object (name, active, layer, position, rotation, "
                   "scale, components, children)");
      }
    }
  }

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
      pending_.push_back({c, &it.value(), ctx_.PathSegments()});
    }
  }

  Scene& scene_;
  ReadContext& ctx_;
  std::vector<PendingComponent> pending_;
};

}  // namespace

SceneLoadResult SceneFile::LoadText(std::string_view text, const std::string& fileName) {
  SceneLoadResult result;
  ReadContext ctx(fileName);
  json doc;
  try {
    doc = JsonDocument::Parse(text);
  } catch (const json::exception& e) {  // also a number too large for any type
    ctx.Error(std::string("not valid JSON: ") + e.what());
    result.errors = ctx.Errors();
    return result;
  }
  if (!doc.is_object()) {
    ctx.Error("expected a scene object {\"scene\": ..., \"objects\": [...]}, found " + Describe(doc));
    result.errors = ctx.Errors();
    return result;
  }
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
    Builder builder(*scene, ctx);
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

SceneLoadResult SceneFile::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SceneLoadResult r;
    r.errors.push_back(path + ": cannot be read");
    return r;
  }
  // Read straight into one string: a string stream copied the whole file twice over.
  std::string text;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec) text.reserve(static_cast<std::size_t>(size));
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk), in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  return LoadText(text, std::filesystem::path(path).filename().string());
}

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
  SceneLoadResult r = LoadFile(path);
  if (!r.scene) return r.errors;
  std::vector<std::string> errors;
  std::string file = std::filesystem::path(path).filename().string();
  for (auto& v : Validators()) v.fn(*r.scene, errors, file);
  return errors;
}

SceneManager::SceneSource SceneFile::DirectorySource(std::string dir) {
  return [dir](const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
    std::string path = dir + "/" + name + ".json";
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        !std::filesystem::exists(path)) {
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
