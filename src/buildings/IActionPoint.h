#pragma once
// The part of an action point that buildings and the game loop use: its object, its links,
// and a random next point.
#include <vector>

namespace stk {

class SceneObject;

class IActionPoint {
 public:
  virtual ~IActionPoint() = default;

  virtual SceneObject* PointObject() const = 0;
  virtual std::vector<IActionPoint*> NextPoints() const = 0;
  // Null when there is none; inactive points are left out when asked.
  virtual IActionPoint* GetRandNextPoint(bool withoutInactive) const = 0;
};

}  // namespace stk
