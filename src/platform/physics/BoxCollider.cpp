#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace stk {

STK_REGISTER_COMPONENT(BoxCollider)

glm::vec3 BoxCollider::WorldCenter() const { return GetTransform().TransformPoint(center); }

std::array<glm::vec3, 8> BoxCollider::WorldCorners() const {
  std::array<glm::vec3, 8> out;
  glm::vec3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 local = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    out[i] = GetTransform().TransformPoint(local);
  }
  return out;
}

void BoxCollider::WorldBounds(glm::vec3& mn, glm::vec3& mx) const {
  auto corners = WorldCorners();
  mn = mx = corners[0];
  for (auto& c : corners) {
    mn = glm::min(mn, c);
    mx = glm::max(mx, c);
  }
}

}  // namespace stk
