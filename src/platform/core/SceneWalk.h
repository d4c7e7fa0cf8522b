#pragma once
// Walking a scene's components, as the scene checks do: every component of a type under the
// scene's roots (and, when asked, its templates), active or not, and the place to name in a
// message about one ("level.json: @Town/Farm#Building").
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace stk {

enum class WalkTemplates { No, Yes };

template <class T, class F>
void ForEachInScene(Scene& scene, WalkTemplates templates, F&& visit) {
  for (SceneObject* root : scene.Roots()) {
    for (T* c : root->template GetComponentsInChildren<T>(true)) visit(*c);
  }
  if (templates == WalkTemplates::No) return;
  for (SceneObject* root : scene.Templates()) {
    for (T* c : root->template GetComponentsInChildren<T>(true)) visit(*c);
  }
}

inline std::string WhereInScene(const std::string& file, const Component& c) {
  return file + ": @" + c.Object()->Path() + "#" + c.Type().name;
}

}  // namespace stk
