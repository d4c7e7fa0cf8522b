#pragma once
// The camera a frame is seen through, as the two matrices a renderer needs.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace stk {

// View and projection of the camera the frame is seen through. The helpers build the two
// common cameras; the engine's own camera code may equally fill the matrices itself.
struct RenderCamera {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};

  // orthoSize is half the visible height in world units (the zoom value of the rig).
  static RenderCamera Orthographic(const glm::vec3& position, const glm::vec3& forward,
                                   const glm::vec3& up, float orthoSize, float aspect,
                                   float nearPlane = 0.1f, float farPlane = 1000.0f);
  static RenderCamera Perspective(const glm::vec3& position, const glm::vec3& forward,
                                  const glm::vec3& up, float fovYDegrees, float aspect,
                                  float nearPlane = 0.1f, float farPlane = 1000.0f);
};

}  // namespace stk
