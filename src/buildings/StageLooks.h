#pragma once
// Switching the scene objects that make up the looks of stages and upgrade levels, and
// playing their one-shot effects. Missing entries in level data are skipped.
#include <vector>

namespace stk {

class SceneObject;

class StageLooks {
 public:
  static void SetActive(const std::vector<SceneObject*>& objects, bool active);
  static void SetActive(SceneObject* object, bool active);
  // A puff effect: restarted by switching its object off and on.
  static void PlayEffect(SceneObject* effect);
  // Shows an end-of-construction animation and returns how long it plays, in seconds.
  static float PlayAnimation(SceneObject* animation);
};

}  // namespace stk
