/*
 * Switches the objects behind level data on and off, skipping null entries. Both list overloads
 * pass their entries to the single-object overload, which also leaves destroyed objects alone.
 */
#include "buildings/StageLooks.h"

#include "platform/core/SceneObject.h"
#include "platform/media/Animation.h"
#include "platform/media/ParticleEffect.h"

namespace stk {

void StageLooks::SetActive(const std::vector<SceneObject*>& objects, bool active) {
  for (SceneObject* o : objects) SetActive(o, active);
}

void StageLooks::SetActive(SceneObject* object, bool active) {
  if (object && !object->IsDestroyed()) object->SetActive(active);
}

void StageLooks::SetActive(const std::vector<Animation*>& animations, bool active) {
  for (Animation* a : animations) {
    if (a) SetActive(a->Object(), active);
  }
}

void StageLooks::PlayEffect(ParticleEffect* effect) {
  if (effect) effect->Play();
}

// The object is switched on before Play; a missing animation gives a length of 0.
float StageLooks::PlayAnimation(Animation* animation) {
  if (!animation) return 0.0f;
  SetActive(animation->Object(), true);
  animation->Play();
  return animation->clip.length;
}

}  // namespace stk
