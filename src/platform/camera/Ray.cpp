/*
 * Measures distance in world units whatever the direction's length; a zero direction yields the
 * origin.
 */
#include "platform/camera/Ray.h"

#include <glm/geometric.hpp>

namespace stk {

glm::vec3 Ray::GetPoint(float distance) const {
  float len = glm::length(direction);
  return len > 0 ? origin + direction * (distance / len) : origin;
}

}  // namespace stk
