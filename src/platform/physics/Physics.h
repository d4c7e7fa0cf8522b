#pragma once
// Ray queries against the box colliders of the live scenes, and pointer presses on them.
// No bodies are simulated: the game only asks what lies under a tap.
#include <glm/vec2.hpp>
#include <limits>

#include "platform/camera/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace stk {

class BoxCollider;
class Camera;
class SceneObject;

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Nearest active, enabled collider on a layer of layerMask that the ray enters within
  // maxDistance. A ray that starts inside a box does not hit that box. On equal distances
  // the collider enabled first wins.
  static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kAllLayers);

  // Where the ray enters this one box (oriented and scaled with its object), ignoring layers
  // and activity.
  static bool IntersectBox(const BoxCollider& box, const Ray& ray, float maxDistance,
                           RaycastHit& hit);

  // A press that reached no UI widget: OnColliderPointerDown on the enabled components of
  // the nearest collider's object under the point (camera: the main camera when null).
  // Returns that object, or null.
  static SceneObject* PressAt(glm::vec2 screenPoint, const Camera* camera = nullptr);
};

}  // namespace stk
