#include "buildings/StageLooks.h"

#include "platform/core/SceneObject.h"

namespace stk {

void StageLooks::SetActive(const std::vector<SceneObject*>& objects, bool active) {
  for (SceneObject* o : objects) SetActive(o, active);
}

void StageLooks::SetActive(SceneObject* object, bool active) {
  if (object && !object->IsDestroyed()) object->SetActive(active);
}

void StageLooks::PlayEffect(SceneObject* effect) {
  if (!effect || effect->IsDestroyed()) return;
  effect->SetActive(false);
  effect->SetActive(true);
}

float StageLooks::PlayAnimation(SceneObject* animation) {
  SetActive(animation, true);
  return 0.0f;
}

}  // namespace stk
