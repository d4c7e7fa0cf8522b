#pragma once
// What a raycast found: the nearest collider along the ray and where the ray entered it.
#include <glm/vec3.hpp>

namespace stk {

class BoxCollider;
class SceneObject;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
  glm::vec3 point{0};             // world point where the ray enters the box
  glm::vec3 normal{0};            // outward unit normal of the face entered
  float distance = 0;             // from the ray's origin, in world units
};

}  // namespace stk
