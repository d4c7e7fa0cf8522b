/*
 * Measures stillness against an anchor point: time adds up until the walker leaves the circle
 * around it or stops being on its way.
 */
#include "population/StuckWatch.h"

#include <algorithm>

namespace stk {

void StuckWatch::Observe(const glm::vec3& position, bool onTheWay, float dt) {
  if (!onTheWay) {
    watching_ = false;
    still_ = 0;
    return;
  }
  if (!watching_) {
    watching_ = true;
    anchor_ = position;
    still_ = 0;
    return;
  }
  // Only x and z count, so a change in y alone never ends a stillness.
  float dx = position.x - anchor_.x;
  float dz = position.z - anchor_.z;
  if (dx * dx + dz * dz > kMoveRadius * kMoveRadius) {
    anchor_ = position;
    still_ = 0;
    return;
  }
  still_ += std::max(dt, 0.0f);
  longest_ = std::max(longest_, still_);
}

void StuckWatch::Reset() {
  watching_ = false;
  still_ = 0;
  longest_ = 0;
}

}  // namespace stk
