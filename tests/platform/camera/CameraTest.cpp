/*
 * Checks the camera's conversions between world, screen and viewport space against geometry worked
 * out separately, then which camera Main picks. MakeCamera loads one tilted camera that can be
 * switched between the two projections, and several tests run both, resetting the engine in
 * between. Screen points are in pixels with y growing upward, and their z is the depth along the
 * camera's forward axis. Unless a test sets another size, the expected numbers rest on a screen of
 * 1280 by 720.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/Camera.h"
#include "platform/ui/Screen.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

// The tolerance holds for each axis by itself, not for the distance between the points.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public test::EngineTest {
 protected:
  // A camera high above the town looking down at an angle, as the game's rig does.
  Camera* MakeCamera(bool orthographic) {
    // Both sizes are given, a 50 degree field of view and an orthographic size of 8, so a test can
    // switch the projection later without loading again.
    LoadScene(R"([ { "name": "Cam", "position": [3, 20, -12], "rotation": [55, 30, 0],
                     "components": {
                       "Camera": { "fieldOfView": 50, "orthographicSize": 8 } } } ])");
    Camera* cam = Find<Camera>("Cam");
    cam->orthographic = orthographic;
    return cam;
  }
};

TEST_F(CameraTest, ScreenCentreLiesOnTheCameraAxis) {
  for (bool ortho : {true, false}) {
    // Each pass starts from an empty engine, so a camera pointer from the pass before must not be
    // used past this line.
    Engine::Reset();
    Camera* cam = MakeCamera(ortho);
    const Transform& t = cam->GetTransform();
    glm::vec3 onAxis = cam->ScreenToWorldPoint({640, 360, 7});
    ExpectNear(onAxis, t.Position() + t.Forward() * 7.0f, 1e-4f, ortho ? "ortho" : "persp");
    glm::vec3 back = cam->WorldToScreenPoint(t.Position() + t.Forward() * 30.0f);
    ExpectNear(back, {640, 360, 30}, 1e-3f, ortho ? "ortho" : "persp");
    // Viewport x and y run from 0 to 1 across the screen, while z stays a depth in world units.
    ExpectNear(cam->WorldToViewportPoint(t.Position() + t.Forward() * 2.0f), {0.5f, 0.5f, 2}, 1e-5f,
               "viewport");
  }
}

TEST_F(CameraTest, ScreenWorldRoundTrips) {
  // Takes in two opposite corners of the screen and depths from 0.5 to 300.
  const glm::vec3 screenPoints[] = {{0, 0, 5}, {1280, 720, 40}, {100, 650, 0.5f}, {1000, 20, 300}};
  for (bool ortho : {true, false}) {
    Engine::Reset();
    Camera* cam = MakeCamera(ortho);
    for (const glm::vec3& s : screenPoints) {
      glm::vec3 world = cam->ScreenToWorldPoint(s);
      // Float error grows with depth, so the tolerance does too: 0.002 up to depth 10, and 0.002 *
      // 30 = 0.06 at depth 300.
      ExpectNear(cam->WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z / 10),
                 ortho ? "ortho" : "persp");
      glm::vec3 viewport = cam->WorldToViewportPoint(world);
      ExpectNear(cam->ViewportToWorldPoint(viewport), world, 1e-3f * std::max(1.0f, s.z / 10),
                 "viewport");
    }
  }
}

TEST_F(CameraTest, VisibleExtentsFollowSizeOrFieldOfView) {
  Camera* cam = MakeCamera(true);
  const Transform& t = cam->GetTransform();
  // Orthographic: the top edge is orthographicSize above the axis at any distance.
  glm::vec3 top = cam->ScreenToWorldPoint({640, 720, 10});
  // Projecting onto Up drops the 10 units of depth and leaves the height above the axis.
  EXPECT_NEAR(glm::dot(top - t.Position(), t.Up()), 8, 1e-4);
  glm::vec3 right = cam->ScreenToWorldPoint({1280, 360, 10});
  // Half the width is half the height times the aspect ratio: 8 * 1280 / 720, about 14.22.
  EXPECT_NEAR(glm::length(right - (t.Position() + t.Forward() * 10.0f)), 8 * 1280.0f / 720, 1e-3);
  // Perspective: the top edge climbs with distance by tan(fov / 2).
  cam->orthographic = false;
  top = cam->ScreenToWorldPoint({640, 720, 10});
  // The field of view is the full vertical angle, so half of 50 is 25 degrees; at depth 10 the
  // edge is about 4.66 above the axis.
  EXPECT_NEAR(glm::dot(top - t.Position(), t.Up()), 10 * std::tan(glm::radians(25.0f)), 1e-4);
  // Zoom is whichever of the two the projection uses.
  EXPECT_FLOAT_EQ(cam->Zoom(), 50);
  // Perspective is on here, so 40 goes to the field of view and the orthographic size must stay at
  // 8.
  cam->SetZoom(40);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 8);
}

TEST_F(CameraTest, ProjectionsAgreeWithTheMatricesTheRendererDraws) {
  Screen::SetSize(800, 600);
  for (bool ortho : {true, false}) {
    Engine::Reset();
    // Set again after the reset, so the pass does not depend on what a reset does to the screen
    // size. The factors 400 and 300 below are half of it.
    Screen::SetSize(800, 600);
    Camera* cam = MakeCamera(ortho);
    glm::mat4 clipFromWorld = cam->ProjectionMatrix() * cam->ViewMatrix();
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(5, 2, 3), glm::vec3(-4, 1, 10)}) {
      glm::vec4 clip = clipFromWorld * glm::vec4(world, 1);
      // The division by w gives perspective its shrinking with distance; in the orthographic pass
      // w is 1 and it changes nothing.
      glm::vec2 ndc = glm::vec2(clip) / clip.w;
      glm::vec3 screen = cam->WorldToScreenPoint(world);
      // Maps -1..1 to 0..800, so 0 lands on pixel 400. The y line does the same without a flip, as
      // screen y also grows upward.
      EXPECT_NEAR(screen.x, (ndc.x + 1) * 400, 1e-2) << (ortho ? "ortho" : "persp");
      EXPECT_NEAR(screen.y, (ndc.y + 1) * 300, 1e-2) << (ortho ? "ortho" : "persp");
    }
  }
}

TEST_F(CameraTest, RaysLeaveFromTheNearPlaneIntoTheScreen) {
  Camera* cam = MakeCamera(true);
  const Transform& t = cam->GetTransform();
  Ray r = cam->ScreenPointToRay({100, 500});
  ExpectNear(r.direction, t.Forward(), 1e-5f, "ortho rays are parallel to forward");
  // The origin projects back to the same pixel, at a depth equal to the near plane's distance.
  ExpectNear(cam->WorldToScreenPoint(r.origin), {100, 500, cam->nearClipPlane}, 1e-3f, "origin");

  cam->orthographic = false;
  r = cam->ScreenPointToRay({100, 500});
  // The origin lies on the near plane, ahead of the eye, so the line from the eye to it must run
  // along the ray.
  glm::vec3 fromEye = glm::normalize(r.origin - t.Position());
  ExpectNear(r.direction, fromEye, 1e-5f, "perspective rays come from the eye");
  // Any point further along the ray has to fall on the pixel it was cast from; 50 units out is
  // tried.
  glm::vec3 far = cam->WorldToScreenPoint(r.GetPoint(50));
  EXPECT_NEAR(far.x, 100, 1e-2);
  EXPECT_NEAR(far.y, 500, 1e-2);
}

TEST_F(CameraTest, PointsBehindThePerspectiveCameraHaveNegativeDepth) {
  Camera* cam = MakeCamera(false);
  const Transform& t = cam->GetTransform();
  glm::vec3 s = cam->WorldToScreenPoint(t.Position() - t.Forward() * 5.0f);
  EXPECT_NEAR(s.z, -5, 1e-4);
  // On the camera's own plane: finite, never a division by zero.
  glm::vec3 side = cam->WorldToScreenPoint(t.Position() + t.Up());
  EXPECT_TRUE(std::isfinite(side.x) && std::isfinite(side.y));
}

TEST_F(CameraTest, MainPrefersMarkedCamerasThenDepth) {
  // View has the greatest depth, 5, but is not marked, so it loses to both marked cameras; between
  // those, depth 1 beats 0. The steps below take the winners away one at a time, by inactive
  // object and by disabled component, and either way must rule a camera out.
  LoadScene(R"([
    { "name": "View", "components": { "Camera": { "depth": 5 } } },
    { "name": "MainLow", "components": { "Camera": { "isMain": true, "depth": 0 } } },
    { "name": "MainHigh", "components": { "Camera": { "isMain": true, "depth": 1 } } }
  ])");
  EXPECT_EQ(Camera::Main(), Find<Camera>("MainHigh"));
  FindObject("MainHigh")->SetActive(false);
  EXPECT_EQ(Camera::Main(), Find<Camera>("MainLow"));
  Find<Camera>("MainLow")->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), Find<Camera>("View")) << "without a marked camera any camera serves";
  Find<Camera>("View")->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  Engine::Reset();
  EXPECT_EQ(Camera::Main(), nullptr) << "a reset engine leaves no camera behind";
}

}  // namespace
}  // namespace stk
