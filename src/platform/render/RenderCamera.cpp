/*
 * Builds the view and projection matrices of an orthographic or a perspective camera; the two
 * share the same view and differ in the projection.
 */
#include "platform/render/RenderCamera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace stk {

RenderCamera RenderCamera::Orthographic(const glm::vec3& position, const glm::vec3& forward,
                                        const glm::vec3& up, float orthoSize, float aspect,
                                        float nearPlane, float farPlane) {
  RenderCamera camera;
  // lookAt takes a target point, not a direction, hence position + forward. forward must not be
  // zero or parallel to up, or the view has no defined axes.
  camera.view = glm::lookAt(position, position + forward, up);
  // orthoSize 10 at aspect 1.6 shows 32 units across and 20 up.
  const float halfWidth = orthoSize * aspect;
  camera.projection = glm::ortho(-halfWidth, halfWidth, -orthoSize, orthoSize, nearPlane, farPlane);
  return camera;
}

RenderCamera RenderCamera::Perspective(const glm::vec3& position, const glm::vec3& forward,
                                       const glm::vec3& up, float fovYDegrees, float aspect,
                                       float nearPlane, float farPlane) {
  RenderCamera camera;
  camera.view = glm::lookAt(position, position + forward, up);
  camera.projection = glm::perspective(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
  return camera;
}

}  // namespace stk
