#pragma once
// Where a tap on the town goes: nowhere while the camera is locked or a screen that covers
// the town is open; else along the tap's ray to the building or wall section it hits, whose
// panel opens with the camera on it. The level's GameScript owns one and hands taps to it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace stk {

class Building;
class GameScript;
class IWall;

class TapRouter {
 public:
  explicit TapRouter(GameScript& game) : game_(game) {}

  bool CanTap() const;
  void OnTap(glm::vec2 pointerPos);
  // The pick after the ray: the building or wall hit by a ray, if any.
  void PickAlongRay(const glm::vec3& origin, const glm::vec3& direction);
  void ClickOnBuilding(Building* building);
  void ClickOnWall(IWall* wall);

 private:
  GameScript& game_;
};

}  // namespace stk
