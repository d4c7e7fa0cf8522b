/*
 * Builds, activates, searches and frees the objects of one scene. One list owns every object,
 * while the root and template lists only point into it. Changes of state follow one pattern:
 * update the links and flags, refresh the hierarchy to gather the components that switched on or
 * off, then hand both lists to the engine, which runs the handlers. Freeing is separate and
 * happens in bulk, after links to the dead objects are cut.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace stk {
namespace {
int NextSceneHandle() {
  static int last = 0;
  return ++last;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), handle_(NextSceneHandle()) {}

Scene::~Scene() {
  // Children before parents is not needed: transforms only point within the scene.
  for (auto& o : objects_) o->transform_.children_.clear();
  // Every child list is already empty here, so none points to an object freed earlier in this
  // clear.
  objects_.clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(this, std::move(name)));
  SceneObject* o = objects_.back().get();
  if (parent) {
    o->transform_.SetParent(&parent->transform_, false);
    // Taken over before the refresh, so a child built under a template is already marked when its
    // state is worked out.
    o->isTemplate_ = parent->isTemplate_;
    std::vector<Component*> on, off;
    o->RefreshHierarchyState(on, off);
    Engine::Get().ProcessActivation(on, off);
  } else {
    roots_.push_back(o);
    std::vector<Component*> on, off;
    o->RefreshHierarchyState(on, off);
    Engine::Get().ProcessActivation(on, off);
  }
  return o;
}

SceneObject* Scene::CreateTemplate(std::string name) {
  objects_.push_back(std::make_unique<SceneObject>(this, std::move(name)));
  SceneObject* o = objects_.back().get();
  o->isTemplate_ = true;
  templates_.push_back(o);
  return o;
}

SceneObject* Scene::CreateDetached(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(this, std::move(name)));
  SceneObject* o = objects_.back().get();
  // Flagged as a template but not entered in templates_; Attach replaces the flag once the copy is
  // ready.
  o->isTemplate_ = true;
  if (parent) o->transform_.SetParent(&parent->transform_, false);
  return o;
}

void Scene::Attach(SceneObject* o, SceneObject* parent, bool worldPositionStays) {
  o->MarkTemplate(parent ? parent->isTemplate_ : false);
  if (parent) {
    o->transform_.SetParent(&parent->transform_, worldPositionStays);
  } else {
    roots_.push_back(o);
  }
  std::vector<Component*> on, off;
  o->RefreshHierarchyState(on, off);
  Engine::Get().ProcessActivation(on, off);
}

void Scene::AddRoot(SceneObject* o) {
  if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void Scene::RemoveRoot(SceneObject* o) { std::erase(roots_, o); }

SceneObject* Scene::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (const auto* list : {&roots_, &templates_}) {
    for (SceneObject* r : *list) {
      if (r->Name() != head || r->IsDestroyed()) continue;
      // "A/B/C" splits into head "A" and rest "B/C". If this root lacks the rest, the search goes
      // on to the next root of the same name, and templates come after all roots.
      if (SceneObject* found = rest.empty() ? r : r->Find(rest)) return found;
    }
  }
  return nullptr;
}

SceneObject* Scene::FindTemplate(std::string_view name) const {
  for (SceneObject* t : templates_) {
    if (t->Name() == name) return t;
  }
  return nullptr;
}

void Scene::GoLive() {
  if (live_) return;
  live_ = true;
  std::vector<Component*> on, off;
  std::vector<SceneObject*> roots = roots_;
  for (SceneObject* r : roots) r->RefreshHierarchyState(on, off);
  // Runs once for the whole scene, after every root is refreshed, so no handler runs while later
  // roots still await their refresh.
  Engine::Get().ProcessActivation(on, off);
}

void Scene::Shutdown() {
  if (!live_) return;
  live_ = false;
  std::vector<Component*> on, off;
  std::vector<SceneObject*> roots = roots_;
  for (SceneObject* r : roots) r->RefreshHierarchyState(on, off);
  Engine::Get().ProcessActivation(on, off);
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      // Comes after the deactivation handlers, and only for components marked awoken. The objects
      // themselves stay owned until the scene is destroyed or collects them.
      if (c->awoken_) c->OnDestroy();
    }
  }
}

void Scene::CollectDestroyed() {
  bool any = false;
  for (auto& o : objects_) any = any || o->destroyed_;
  if (!any) return;
  // Detach dead objects from living parents first, then free them.
  for (auto& o : objects_) {
    if (!o->destroyed_) continue;
    SceneObject* parent = o->Parent();
    // Only the top of a dead subtree is cut from its living parent. With P alive and A and its
    // child B dead, A leaves P, while B keeps its link because both are freed together below.
    if (parent && !parent->destroyed_) o->transform_.DetachFromParent();
    if (!parent) RemoveRoot(o.get());
    std::erase(templates_, o.get());
  }
  for (auto& o : objects_) {
    // A separate pass before the erase, so no dead object's child list points to one already
    // freed.
    if (o->destroyed_) o->transform_.children_.clear();
  }
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

}  // namespace stk
