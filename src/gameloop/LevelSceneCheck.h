#pragma once
// Level-design checks of the buildings and the game loop, run by --check-scene: faults the
// game would otherwise only meet in play (a building that can never be built or shown, keys
// that collide, a day without day times, an indicator with no canvas to move onto).
#include <string>
#include <vector>

namespace stk {

class Scene;

class LevelSceneCheck {
 public:
  static void Check(Scene& scene, std::vector<std::string>& errors, const std::string& file);
};

}  // namespace stk
