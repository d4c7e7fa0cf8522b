#pragma once
// A view into the world: orthographic (half-height `orthographicSize` in world units) or
// perspective (vertical `fieldOfView` in degrees). It looks along its transform's forward
// (+Z) with the transform's up; the world is right-handed, so the screen's right is
// forward x up (see ScreenRight).
//
// Screen points are in pixels of the whole screen, origin bottom-left, y up; their z is the
// distance in front of the camera along its forward axis. Viewport points are the same in
// 0..1 across the screen.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/camera/Ray.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/RenderCamera.h"

namespace stk {

class Camera : public Component {
  STK_COMPONENT(Camera)
 public:
  static void Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearColor", &Camera::clearColor)
        .Field("isMain", &Camera::isMain);
  }

  bool orthographic = false;
  float orthographicSize = 5;  // half the view height, world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // among main cameras the highest depth wins
  Color clearColor{0.45f, 0.62f, 0.80f, 1};
  bool isMain = false;

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;

  // The camera the game is seen through: among active, enabled cameras marked isMain the
  // one with the highest depth; without any, the active camera of highest depth. Earlier
  // enabled wins ties. Null when no camera is active.
  static Camera* Main();

  // Screen size in pixels (Screen) and width / height.
  static glm::vec2 PixelSize();
  float Aspect() const;

  // The zoom as the camera rig sees it: orthographic size or field of view.
  float Zoom() const { return orthographic ? orthographicSize : fieldOfView; }
  void SetZoom(float zoom);

  glm::vec3 ScreenRight() const;  // world direction of the screen's +x
  glm::vec3 ScreenUp() const;     // world direction of the screen's +y

  Ray ScreenPointToRay(glm::vec2 screen) const;  // from the near plane, into the screen
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;

  // For the renderer (OpenGL clip space, depth -1..1).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  RenderCamera ToRenderCamera() const;

 private:
  // Half extents of the view at a distance in front of the camera, world units.
  glm::vec2 HalfExtentsAt(float distance) const;
  void Unlist();
};

}  // namespace stk
