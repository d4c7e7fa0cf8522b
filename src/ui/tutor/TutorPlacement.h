#pragma once
// Placing the tutorial overlays on the screen canvas, where world units are pixels.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace stk {

class SceneObject;

class TutorPlacement {
 public:
  // The main camera's viewport position of a world point, scaled by the display size of the
  // main UI canvas. Points outside the view land off screen: they are not clamped.
  static glm::vec2 ConvertPos(const glm::vec3& worldPos);
  // A screen position as it comes, or a world position projected with z 0.
  static glm::vec3 ScreenPos(const glm::vec3& pos, bool isWorld);
  // Sets the rectangle's size in canvas units, whatever its anchors.
  static void SetSize(SceneObject* object, glm::vec2 size);
};

}  // namespace stk
