#pragma once
// A half-line in world space: the pointer's line of sight, a tap's probe.
#include <glm/vec3.hpp>

namespace stk {

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};  // need not be unit length; a zero direction hits nothing

  glm::vec3 GetPoint(float distance) const;  // along the unit direction
};

}  // namespace stk
