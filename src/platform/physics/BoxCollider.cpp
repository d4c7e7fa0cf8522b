/*
 * Keeps a shared list of the enabled boxes, which a box joins in OnEnable and leaves in OnDisable
 * or its destructor, and works out a box's world shape through its object's transform.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"

namespace stk {

STK_REGISTER_COMPONENT(BoxCollider)

namespace {
std::vector<BoxCollider*>& Listed() {
  static std::vector<BoxCollider*> colliders;
  return colliders;
}
}  // namespace

const std::vector<BoxCollider*>& BoxCollider::ActiveColliders() { return Listed(); }

// Also on destruction: an engine reset frees components without deactivating them.
BoxCollider::~BoxCollider() { Unlist(); }

void BoxCollider::OnEnable() {
  // Leaving first means a second enable cannot list the box twice; it moves to the end instead.
  Unlist();
  Listed().push_back(this);
}

void BoxCollider::OnDisable() { Unlist(); }

void BoxCollider::Unlist() { std::erase(Listed(), this); }

glm::vec3 BoxCollider::WorldCenter() const { return GetTransform().TransformPoint(center); }

std::array<glm::vec3, 8> BoxCollider::WorldCorners() const {
  std::array<glm::vec3, 8> out;
  glm::vec3 h = size * 0.5f;
  // The three low bits of i choose the side on x, y and z: 5 (binary 101) is +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    glm::vec3 local =
        center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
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
