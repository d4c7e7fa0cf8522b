#pragma once
// A box volume on its object's layer: the target of raycasts and pointer presses, and, when
// `navObstacle` is set, a hole in the navigation mesh.
#include <array>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class BoxCollider : public Component {
  STK_COMPONENT(BoxCollider)
 public:
  static void Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field("isTrigger", &BoxCollider::isTrigger)
        .Field("navObstacle", &BoxCollider::navObstacle)
        .Field("navWalkable", &BoxCollider::navWalkable);
  }

  ~BoxCollider() override;
  void OnEnable() override;
  void OnDisable() override;

  glm::vec3 center{0};
  glm::vec3 size{1};
  bool isTrigger = false;
  bool navObstacle = true;   // carves the navigation mesh while active
  bool navWalkable = false;  // its top face is walkable ground

  // The box's centre in world space.
  glm::vec3 WorldCenter() const;
  // The eight corners in world space.
  std::array<glm::vec3, 8> WorldCorners() const;
  // Axis-aligned world bounds.
  void WorldBounds(glm::vec3& min, glm::vec3& max) const;

  // Colliders that are active and enabled, in the order they became so (raycasts keep the
  // earlier one on equal distances).
  static const std::vector<BoxCollider*>& ActiveColliders();

 private:
  void Unlist();
};

}  // namespace stk
