#pragma once
// A loaded scene: owns its objects (roots in order, and object templates that exist only to
// be copied). A scene goes live once it is fully built; from then on its objects get their
// handlers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stk {

class SceneObject;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int Handle() const { return handle_; }
  bool IsLive() const { return live_; }

  // A new root object (or child of parent) in this scene. Inactive until the scene is live.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // A new template root: never active, copied with Instantiate.
  SceneObject* CreateTemplate(std::string name);
  // An object outside both lists and inactive, for building a copy before it goes live.
  SceneObject* CreateDetached(std::string name, SceneObject* parent = nullptr);
  // Puts a detached object under parent (or among the roots) and activates it.
  void Attach(SceneObject* detached, SceneObject* parent, bool worldPositionStays);

  const std::vector<SceneObject*>& Roots() const { return roots_; }
  const std::vector<SceneObject*>& Templates() const { return templates_; }
  // Object by path from a root ("A/B/C"); templates are searched too.
  SceneObject* Find(std::string_view path) const;
  SceneObject* FindTemplate(std::string_view name) const;
  std::size_t ObjectCount() const { return objects_.size(); }

  // Every root and its subtree get creation and activation handlers.
  void GoLive();
  // Deactivates everything (deactivation handlers run) ahead of destruction.
  void Shutdown();
  // Frees objects marked destroyed (end of frame).
  void CollectDestroyed();

 private:
  friend class SceneObject;
  friend class Engine;
  void AddRoot(SceneObject* o);
  void RemoveRoot(SceneObject* o);

  std::string name_;
  int handle_;
  bool live_ = false;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> templates_;
};

}  // namespace stk
