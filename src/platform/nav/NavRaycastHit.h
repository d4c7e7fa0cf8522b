#pragma once
// Where a ray along the navigation mesh stopped.
#include <glm/vec3.hpp>

namespace stk {

struct NavRaycastHit {
  glm::vec3 position{0};  // the wall point hit, or the ray's end when nothing was hit
  glm::vec3 normal{0};    // the wall's normal (zero when nothing was hit)
  float distance = 0;     // from the ray's start to `position`
  bool hit = false;
};

}  // namespace stk
