#pragma once
// State carried while scene data is read, written or copied.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace stk {

class Scene;
class SceneObject;
class Component;
struct TypeInfo;

// Reading scene data: the JSON path for messages, the errors found, and references that
// are resolved once every object of the file exists.
class ReadContext {
 public:
  explicit ReadContext(std::string file = {}) : file_(std::move(file)) {}

  // Keeps going after an error so a file reports all of its faults at once.
  void Error(const std::string& message);
  const std::vector<std::string>& Errors() const { return errors_; }
  bool Ok() const { return errors_.empty(); }
  const std::string& File() const { return file_; }
  std::string JsonPath() const;
  const std::vector<std::string>& PathSegments() const { return path_; }

  // Reading moves into another file (a part of the scene): its messages name that file and
  // its JSON paths start afresh, until LeaveFile goes back to where reading stood.
  void EnterFile(std::string file);
  void LeaveFile();

  void Push(std::string segment) { path_.push_back(std::move(segment)); }
  void Push(std::size_t index) { path_.push_back(std::to_string(index)); }
  void Pop() { path_.pop_back(); }

  // A reference "@A/B" or "@A/B#Type", resolved later. `assign` receives the object (or
  // null when the path names nothing) and returns an error text, empty when it took it.
  void DeferReference(std::string ref, std::function<std::string(SceneObject*)> assign);
  // Resolves every deferred reference against the scene (and `extraRoot`, for templates).
  void ResolveReferences(Scene& scene);
  SceneObject* ResolvePath(Scene& scene, const std::string& path) const;

  // When set, references are taken relative to this object first (templates refer to their
  // own parts with "@./Child" or by full template path).
  Scene* scene = nullptr;

 private:
  struct Fixup {
    std::string file;
    std::string jsonPath;
    std::string ref;
    std::function<std::string(SceneObject*)> assign;
  };
  struct Place {
    std::string file;
    std::vector<std::string> path;
  };
  std::string file_;
  std::vector<std::string> path_;
  std::vector<Place> outer_;  // where reading stood before each EnterFile
  std::vector<std::string> errors_;
  std::vector<Fixup> fixups_;
};

class ReadPath {
 public:
  template <class S>
  ReadPath(ReadContext& ctx, S&& segment) : ctx_(ctx) {
    ctx_.Push(std::forward<S>(segment));
  }
  ~ReadPath() { ctx_.Pop(); }
  ReadPath(const ReadPath&) = delete;
  ReadPath& operator=(const ReadPath&) = delete;

 private:
  ReadContext& ctx_;
};

// Writing values out (state dump, debugging): references become "@path" texts.
class WriteContext {
 public:
  std::string Reference(const SceneObject* o) const;
  std::string Reference(const Component* c) const;
};

// Copying a subtree: references into the original subtree are remapped to the copy,
// references outside it are kept.
class CopyContext {
 public:
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;

  SceneObject* Map(SceneObject* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* Map(Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
  }
};

}  // namespace stk
