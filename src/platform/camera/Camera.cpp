/*
 * Converts between pixels, viewport fractions and world points, and builds the renderer's matrices
 * from the same transform and lens fields. The conversions rest on HalfExtentsAt for the visible
 * size at a distance, and on ScreenRight and ScreenUp for the axes. Cameras join one static list
 * in OnEnable and leave it when disabled or destroyed; Main picks from that list.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/Screen.h"

namespace stk {

STK_REGISTER_COMPONENT(Camera)

namespace {

// A function-local static is built on first use, so the list exists whenever a camera first asks
// for it.
std::vector<Camera*>& Listed() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// Keeps the projection finite for degenerate scene values.
constexpr float kMinFov = 0.01f;
// At 180 degrees the tangent of the half angle has no finite value, so the limit stays just below.
constexpr float kMaxFov = 179.0f;
constexpr float kMinSize = 1e-4f;

}  // namespace

Camera::~Camera() { Unlist(); }

void Camera::OnEnable() {
  // Leaving first keeps a camera from being listed twice if it is enabled again without a disable
  // between.
  Unlist();
  Listed().push_back(this);
}

void Camera::OnDisable() { Unlist(); }

void Camera::Unlist() { std::erase(Listed(), this); }

Camera* Camera::Main() {
  Camera* best = nullptr;
  Camera* bestMarked = nullptr;
  for (Camera* c : Listed()) {
    if (!c->IsActiveAndEnabled()) continue;
    // The strict comparison leaves equal depths to the camera listed earlier.
    if (!best || c->depth > best->depth) best = c;
    if (c->isMain && (!bestMarked || c->depth > bestMarked->depth)) bestMarked = c;
  }
  return bestMarked ? bestMarked : best;
}

glm::vec2 Camera::PixelSize() { return Screen::Size(); }

float Camera::Aspect() const {
  glm::vec2 size = PixelSize();
  return size.x / size.y;
}

void Camera::SetZoom(float zoom) {
  if (orthographic) {
    orthographicSize = zoom;
  } else {
    fieldOfView = zoom;
  }
}

glm::vec3 Camera::ScreenRight() const {
  const Transform& t = GetTransform();
  // An unrotated camera has forward +Z and up +Y, whose cross product is -X, so world -X lies to
  // the right on screen.
  return glm::normalize(glm::cross(t.Forward(), t.Up()));
}

glm::vec3 Camera::ScreenUp() const { return glm::normalize(GetTransform().Up()); }

glm::vec2 Camera::HalfExtentsAt(float distance) const {
  float halfHeight;
  if (orthographic) {
    halfHeight = std::max(orthographicSize, kMinSize);
  } else {
    float fov = std::clamp(fieldOfView, kMinFov, kMaxFov);
    // At 60 degrees and distance 10 this is 10 * tan(30 degrees), about 5.77; the orthographic
    // size does not depend on distance.
    halfHeight = distance * std::tan(glm::radians(fov) * 0.5f);
  }
  return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  glm::vec2 size = PixelSize();
  // Maps pixels to -1..1 about the screen centre: x = 480 on a width of 1920 gives -0.5.
  glm::vec2 ndc(screen.x / size.x * 2 - 1, screen.y / size.y * 2 - 1);
  glm::vec2 half = HalfExtentsAt(screen.z);
  const Transform& t = GetTransform();
  return t.Position() + glm::normalize(t.Forward()) * screen.z + ScreenRight() * (ndc.x * half.x) +
         ScreenUp() * (ndc.y * half.y);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const Transform& t = GetTransform();
  glm::vec3 d = world - t.Position();
  float z = glm::dot(d, glm::normalize(t.Forward()));
  glm::vec2 local(glm::dot(d, ScreenRight()), glm::dot(d, ScreenUp()));
  // A point on the camera's own plane has no perspective image: answer the centre line
  // rather than dividing by zero.
  float distance = orthographic || std::abs(z) > 1e-6f ? z : 1e-6f;
  // Behind a perspective camera the distance and both extents are negative, which mirrors the
  // image; the negative z in the result tells such points apart.
  glm::vec2 half = HalfExtentsAt(distance);
  glm::vec2 ndc = local / half;
  glm::vec2 size = PixelSize();
  return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  glm::vec2 size = PixelSize();
  return {screen.x / size.x, screen.y / size.y, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  glm::vec2 size = PixelSize();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  glm::vec3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Orthographic rays all run parallel to forward, while perspective rays fan out from the
  // camera's position through the near plane point.
  glm::vec3 direction = orthographic ? glm::normalize(GetTransform().Forward())
                                     : glm::normalize(origin - GetTransform().Position());
  return {origin, direction};
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  glm::vec3 p = t.Position();
  return glm::lookAt(p, p + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
  float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Far is kept beyond near, because the depth mapping divides by their difference.
  float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  if (orthographic) {
    glm::vec2 half = HalfExtentsAt(0);
    // Orthographic depth also works with a near plane at or behind the camera, so the raw value is
    // passed; far still exceeds it.
    return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farPlane);
  }
  float fov = std::clamp(fieldOfView, kMinFov, kMaxFov);
  return glm::perspective(glm::radians(fov), Aspect(), nearPlane, farPlane);
}

RenderCamera Camera::ToRenderCamera() const {
  RenderCamera rc;
  rc.view = ViewMatrix();
  rc.projection = ProjectionMatrix();
  return rc;
}

}  // namespace stk
