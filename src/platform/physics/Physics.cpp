/*
 * Finds what a ray or a screen press meets by testing it against the listed box colliders one
 * after another. Raycast filters by activity and layer, has IntersectBox test each remaining box
 * and keeps the nearest entry. PressAt turns a screen point into a ray, uses Raycast on it and
 * passes the press to the components of the object hit.
 */
#include "platform/physics/Physics.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"

namespace stk {

namespace {

bool OnLayer(const SceneObject& o, int layerMask) {
  int layer = o.Layer();
  // The range is checked before the shift, since shifting by 32 or more is undefined. Mask 5 takes
  // layers 0 and 2; -1 has all 32 bits set.
  return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

}  // namespace

bool Physics::IntersectBox(const BoxCollider& box, const Ray& ray, float maxDistance,
                           RaycastHit& hit) {
  float length = glm::length(ray.direction);
  // Written as a negated comparison so that a NaN length is refused as well.
  if (!(length > 0) || !std::isfinite(length)) return false;
  const glm::mat4& toWorld = box.GetTransform().LocalToWorld();
  glm::mat3 linear(toWorld);
  // A box squashed flat by a zero scale has no inside to enter.
  if (std::abs(glm::determinant(linear)) < 1e-12f) return false;

  // In box space the ray keeps its parameter: t is still the world distance.
  glm::mat4 toLocal = glm::inverse(toWorld);
  glm::vec3 dir = ray.direction / length;
  glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1));
  // Must not be normalised again: in a box scaled by 2, d is 0.5 long, so one local unit takes t =
  // 2, the world distance.
  glm::vec3 d = glm::vec3(toLocal * glm::vec4(dir, 0));
  glm::vec3 lo = box.center - box.size * 0.5f;
  glm::vec3 hi = box.center + box.size * 0.5f;

  float tEnter = -kInfinity;
  float tExit = kInfinity;
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, so the ray either lies between them
    // all along or misses.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    // From o = -3 with d = 1, a side from -0.5 to 0.5 gives 2.5 and 3.5. The ray is inside the box
    // while it is inside all three such spans.
    float t1 = (lo[i] - o[i]) / d[i];
    float t2 = (hi[i] - o[i]) / d[i];
    float sign = -1;  // entering through the low face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  // A negative entry means that the box lies behind the origin or the ray starts inside it.
  if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;

  glm::vec3 localNormal(0);
  localNormal[enterAxis] = enterSign;
  // The inverse transpose keeps the normal square to its face when the box is scaled unevenly.
  glm::vec3 normal = glm::transpose(glm::inverse(linear)) * localNormal;
  hit.collider = const_cast<BoxCollider*>(&box);
  hit.object = box.Object();
  hit.distance = tEnter;
  hit.point = ray.origin + dir * tEnter;
  hit.normal = glm::normalize(normal);
  return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
  bool found = false;
  RaycastHit candidate;
  for (BoxCollider* box : BoxCollider::ActiveColliders()) {
    if (!box->IsActiveAndEnabled() || !OnLayer(*box->Object(), layerMask)) continue;
    if (!IntersectBox(*box, ray, maxDistance, candidate)) continue;
    if (!found || candidate.distance < hit.distance) {
      hit = candidate;
      found = true;
    }
  }
  return found;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(ray, maxDistance, layerMask, hit);
}

SceneObject* Physics::PressAt(glm::vec2 screenPoint, const Camera* camera) {
  if (!camera) camera = Camera::Main();
  if (!camera) return nullptr;
  RaycastHit hit;
  if (!Raycast(camera->ScreenPointToRay(screenPoint), camera->farClipPlane, kAllLayers, hit)) {
    return nullptr;
  }
  // A handler may add components to the object; call the ones there at the press.
  std::vector<Component*> receivers;
  for (auto& c : hit.object->Components()) receivers.push_back(c.get());
  for (Component* c : receivers) {
    // Asked just before the call, so a handler can still silence a later component by disabling
    // it.
    if (c->IsActiveAndEnabled()) c->OnColliderPointerDown();
  }
  return hit.object;
}

}  // namespace stk
