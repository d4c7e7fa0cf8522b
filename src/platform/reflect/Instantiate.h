#pragma once
// Copies of objects. The whole subtree is copied with every component and its field values;
// references that point inside the copied subtree are remapped to the copy, references
// outside are kept. Listeners bound in scene data are copied (remapped the same way);
// listeners added by code are not. The copy gets its creation and activation handlers once
// it is complete, under `parent` (or as a root of the parent's scene, or of `scene`).
#include <string>

namespace stk {

class SceneObject;
class Scene;

SceneObject* Instantiate(SceneObject* original, SceneObject* parent = nullptr,
                         Scene* scene = nullptr);

template <class T>
T* Instantiate(T* originalComponent, SceneObject* parent = nullptr, Scene* scene = nullptr);

}  // namespace stk

#include "platform/reflect/InstantiateImpl.h"
