#pragma once
// Switching the scene objects that make up the looks of stages and upgrade levels, and
// playing their one-shot effects. Missing entries in level data are skipped.
#include <vector>

namespace stk {

class Animation;
class ParticleEffect;
class SceneObject;

class StageLooks {
 public:
  static void SetActive(const std::vector<SceneObject*>& objects, bool active);
  static void SetActive(SceneObject* object, bool active);
  static void SetActive(const std::vector<Animation*>& animations, bool active);
  static void PlayEffect(ParticleEffect* effect);
  // Shows an end-of-construction animation, plays it, and returns its clip's length.
  static float PlayAnimation(Animation* animation);
};

}  // namespace stk
