/*
 * Copies the object that owns a component and returns the T found on the copy, or null.
 */
#pragma once
#include "platform/core/SceneObject.h"

namespace stk {

template <class T>
T* Instantiate(T* originalComponent, SceneObject* parent, Scene* scene) {
  if (!originalComponent) return nullptr;
  SceneObject* copy = Instantiate(originalComponent->Object(), parent, scene);
  return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace stk
