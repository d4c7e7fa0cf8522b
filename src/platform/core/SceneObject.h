#pragma once
// A scene object: name, layer, active flag, transform and owned components. Objects are
// owned by their Scene; everything else holds plain pointers. Destruction is deferred to the
// end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace stk {

class Scene;
struct TypeInfo;

class SceneObject {
 public:
  SceneObject(Scene* scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  std::uint64_t Id() const { return id_; }
  Scene* GetScene() const { return scene_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Runs creation/activation or deactivation handlers of the subtree whose state changes.
  void SetActive(bool active);
  // Part of an object template: never active, only copied.
  bool IsTemplate() const { return isTemplate_; }
  bool IsDestroyed() const { return destroyed_; }

  SceneObject* Parent() const;
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return transform_.ChildCount(); }
  SceneObject* Child(std::size_t i) const { return transform_.GetChild(i)->Object(); }
  // Child by relative path "A/B/C", inactive ones included.
  SceneObject* Find(std::string_view path) const;
  // Path from the scene root: "Root/Child/Grandchild".
  std::string Path() const;

  // ---- components ----
  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticType()));
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Component* GetComponent(const TypeInfo& type) const;

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const SceneObject* o) {
      if (!found) found = o->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const SceneObject* o) {
      for (auto& c : o->components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->Parent()) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  // Depth-first pre-order walk; visit returns false to stop. Inactive objects (and their
  // subtrees) are skipped unless includeInactive.
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(this)) return false;
    for (Transform* c : transform_.Children()) {
      if (!c->Object()->VisitSubtree(includeInactive, visit)) return false;
    }
    return true;
  }

 private:
  friend class Scene;
  friend class Engine;
  friend class Instantiator;

  void RefreshHierarchyState(std::vector<Component*>& becameActive,
                             std::vector<Component*>& becameInactive);
  void MarkTemplate(bool isTemplate);

  Scene* scene_;
  std::string name_;
  int layer_ = 0;
  std::uint64_t id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool destroyed_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace stk
