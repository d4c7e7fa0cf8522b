#include "ui/world/ToGround.h"

#include <glm/vec3.hpp>

#include "platform/core/SceneObject.h"

namespace stk {

STK_REGISTER_COMPONENT(ToGround)

void ToGround::Update() {
  if (!forwardRoot) return;
  const Transform& root = forwardRoot->GetTransform();
  glm::vec3 origin = root.Position();
  glm::vec3 dir = root.Forward();
  // Parallel rays never meet the plane; rays meeting it behind the origin do not count.
  if (dir.y > -1e-6f && dir.y < 1e-6f) return;
  float t = (_planeY - origin.y) / dir.y;
  if (t <= 0) return;
  GetTransform().SetPosition(origin + dir * t);
}

}  // namespace stk
