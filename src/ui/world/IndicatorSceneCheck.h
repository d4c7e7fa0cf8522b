#pragma once
// Level-design checks of the world-space indicators, run by --check-scene: every citizen
// carries a need bubble and a health bar, every zombie a health bar, and each of them has
// the pictures it draws with, so that no indicator can show up as an empty disc or bar.
#include <string>
#include <vector>

namespace stk {

class Scene;

class IndicatorSceneCheck {
 public:
  static void Check(Scene& scene, std::vector<std::string>& errors, const std::string& file);
};

}  // namespace stk
