#pragma once
// Placing the tutorial overlays on the screen canvas, where world units are pixels.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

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

  // Where a box placed beside `target` (its pivot saying which side: a pivot component at
  // or below 0, or at or above 1, puts the box wholly on one side along that axis) goes so
  // that it lies inside `bounds` and clear of every `avoid` rectangle, moved as little as
  // possible and, where it can be, without covering the target or crossing to its other
  // side. All in one space (screen pixels). Staying inside `bounds` comes first.
  static Rect Settle(Rect box, glm::vec2 target, glm::vec2 pivot, const Rect& bounds,
                     const std::vector<Rect>& avoid);
  // The screen rectangles (pixels) of the objects at these paths in the loaded scenes that
  // are shown, each with everything shown under it (a row of counters that wrapped).
  static std::vector<Rect> ShownRects(const std::vector<std::string>& paths);
  // Moves `moved` (an overlay) so that the rectangle of `measured` (itself or a picture
  // under it) settles as above inside the screen's safe rectangle, clear of the shown
  // objects at the paths `keepClearOf`.
  static void KeepClear(SceneObject* moved, SceneObject* measured, glm::vec2 target,
                        glm::vec2 pivot, const std::vector<std::string>& keepClearOf);
};

}  // namespace stk
