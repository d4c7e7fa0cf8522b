/*
 * Copies an object subtree in two passes. CopyStructure creates the objects and components and
 * records each original with its copy in a CopyContext; Copy then fills in the fields, using those
 * maps to turn references within the subtree to the copies. The copy stays detached until Attach
 * puts it in the scene, so parent may even lie inside the original without the copy being copied
 * in turn.
 */
#include "platform/reflect/Instantiate.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Codec.h"

namespace stk {

class Instantiator {
 public:
  static SceneObject* Copy(SceneObject* original, SceneObject* parent, Scene* scene) {
    if (!original) return nullptr;
    // The scene is the one given, else the parent's, else the active one, else the original's.
    if (!scene) scene = parent ? parent->GetScene() : Engine::Get().Scenes().ActiveScene();
    if (!scene) scene = original->GetScene();
    CopyContext ctx;
    std::vector<std::pair<SceneObject*, SceneObject*>> pairs;
    SceneObject* root = CopyStructure(original, nullptr, *scene, ctx, pairs);
    // Fields last, so that every reference into the subtree has its copy to point at.
    for (auto& [from, to] : pairs) {
      // Components are matched by index, so both lists must have the same order and length.
      for (std::size_t i = 0; i < from->components_.size(); ++i) {
        Component* src = from->components_[i].get();
        Component* dst = to->components_[i].get();
        const TypeInfo& type = src->Type();
        CopyFields(type, type.self(src), type.self(dst), ctx);
        dst->SetEnabledQuiet(src->Enabled());
      }
    }
    scene->Attach(root, parent, false);
    return root;
  }

 private:
  static SceneObject* CopyStructure(SceneObject* from, SceneObject* parent, Scene& scene,
                                    CopyContext& ctx,
                                    std::vector<std::pair<SceneObject*, SceneObject*>>& pairs) {
    SceneObject* to = scene.CreateDetached(from->Name(), parent);
    to->layer_ = from->layer_;
    to->activeSelf_ = from->activeSelf_;
    Transform& t = to->GetTransform();
    const Transform& f = from->GetTransform();
    t.SetLocalPosition(f.LocalPosition());
    t.SetLocalRotation(f.LocalRotation());
    t.SetLocalScale(f.LocalScale());
    ctx.objects[from] = to;
    for (auto& c : from->components_) {
      Component* copy = to->AddComponent(c->Type());
      if (copy) ctx.components[c.get()] = copy;
    }
    pairs.emplace_back(from, to);
    for (Transform* child : f.Children()) CopyStructure(child->Object(), to, scene, ctx, pairs);
    return to;
  }
};

SceneObject* Instantiate(SceneObject* original, SceneObject* parent, Scene* scene) {
  return Instantiator::Copy(original, parent, scene);
}

}  // namespace stk
