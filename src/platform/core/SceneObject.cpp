/*
 * Keeps an object's place in the hierarchy and its components consistent with the active state
 * derived from them. SetActive and SetParent change one input, let RefreshHierarchyState recompute
 * the subtree, then pass the collected components to the engine. Handlers therefore run only after
 * every flag in the subtree is final. The engine is also told when objects are created and when
 * objects or components are freed.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace stk {

SceneObject::SceneObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), id_(Engine::Get().NextObjectId()), transform_(this) {
  Engine::Get().OnObjectCreated(this);
}

SceneObject::~SceneObject() {
  // All components are reported while every one of them still exists; only then does destruction
  // begin.
  for (auto& c : components_) Engine::Get().OnComponentFreed(c.get());
  components_.clear();
  Engine::Get().OnObjectFreed(this);
}

SceneObject* SceneObject::Parent() const {
  return transform_.Parent() ? transform_.Parent()->Object() : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == Parent() || parent == this) return;
  // Refuses a parent from this object's own subtree, which would close a cycle and make the
  // recursive walks endless.
  if (parent && parent->GetTransform().IsChildOf(&transform_)) return;
  // Must be read before the transform changes, as Parent() gives the new parent afterwards.
  bool wasRoot = Parent() == nullptr;
  transform_.SetParent(parent ? &parent->transform_ : nullptr, worldPositionStays);
  if (scene_ && !isTemplate_) {
    if (wasRoot && parent) scene_->RemoveRoot(this);
    if (!parent) scene_->AddRoot(this);
  }
  // The whole subtree takes over the new parent's template flag. This has to precede the refresh,
  // which reads isTemplate_.
  if (parent && parent->isTemplate_ != isTemplate_) MarkTemplate(parent->isTemplate_);
  std::vector<Component*> on, off;
  RefreshHierarchyState(on, off);
  Engine::Get().ProcessActivation(on, off);
}

void SceneObject::MarkTemplate(bool isTemplate) {
  isTemplate_ = isTemplate;
  for (Transform* c : transform_.Children()) c->Object()->MarkTemplate(isTemplate);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  std::vector<Component*> on, off;
  RefreshHierarchyState(on, off);
  Engine::Get().ProcessActivation(on, off);
}

void SceneObject::RefreshHierarchyState(std::vector<Component*>& becameActive,
                                        std::vector<Component*>& becameInactive) {
  SceneObject* parent = Parent();
  // A root has no parent to ask, so the scene's live state stands in for it.
  bool parentActive = parent ? parent->activeInHierarchy_ : (scene_ && scene_->IsLive());
  // An object with activeSelf_ true under an inactive parent stays inactive, and becomes active
  // when the parent does, without its own flag changing.
  bool now = activeSelf_ && parentActive && !isTemplate_ && !destroyed_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    for (auto& c : components_) (now ? becameActive : becameInactive).push_back(c.get());
  }
  for (Transform* child : transform_.Children()) {
    child->Object()->RefreshHierarchyState(becameActive, becameInactive);
  }
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty() && current) {
    std::size_t slash = path.find('/');
    // For "A/B", the first pass looks for "A" and leaves "B"; the second finds no slash and takes
    // the rest. Among children of equal name the first wins, with no return to try the others. An
    // empty path gives this object.
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (Transform* c : current->transform_.Children()) {
      if (c->Object()->name_ == part) {
        next = c->Object();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* p = Parent(); p; p = p->Parent()) path = p->name_ + "/" + path;
  return path;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.factory) return nullptr;
  std::unique_ptr<Component> c = type.factory();
  c->object_ = this;
  c->creationIndex_ = Engine::Get().NextCreationIndex();
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // On an active object the handlers run before this returns; otherwise the component waits for
  // the object's next activation.
  if (activeInHierarchy_) {
    std::vector<Component*> on{raw}, off;
    Engine::Get().ProcessActivation(on, off);
  }
  return raw;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_) {
    if (type.IsInstance(c.get())) return c.get();
  }
  return nullptr;
}

}  // namespace stk
