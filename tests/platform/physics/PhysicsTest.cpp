#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {

// Counts presses that reach it through its object's collider.
class PressProbeForPhysicsTest : public Component {
  STK_COMPONENT(PressProbeForPhysicsTest)
 public:
  static void Reflect(TypeBuilder<PressProbeForPhysicsTest>&) {}
  void OnColliderPointerDown() override { ++presses; }
  int presses = 0;
};
STK_REGISTER_COMPONENT(PressProbeForPhysicsTest)

namespace {

class PhysicsTest : public test::EngineTest {
 protected:
  // Two unit-ish boxes along +Z from the origin: Near on "Building" at z=5, Far on "Wall" at
  // z=10, and a rotated Slab on "Ground" off to the side.
  void LoadBoxes() {
    LoadScene(R"([
      { "name": "Near", "layer": "Building", "position": [0, 0, 5],
        "components": { "BoxCollider": { "size": [2, 2, 2] }, "PressProbeForPhysicsTest": {} } },
      { "name": "Far", "layer": "Wall", "position": [0, 0, 10],
        "components": { "BoxCollider": { "size": [2, 2, 2] }, "PressProbeForPhysicsTest": {} } },
      { "name": "Slab", "layer": "Ground", "position": [20, 0, 0], "rotation": [0, 45, 0],
        "components": { "BoxCollider": { "size": [4, 1, 1] } } }
    ])");
  }
  RaycastHit hit;
};

TEST_F(PhysicsTest, NearestHitWinsAndMaskFilters) {
  LoadBoxes();
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  ASSERT_TRUE(Physics::Raycast(ray, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.object, FindObject("Near"));
  EXPECT_NEAR(hit.distance, 4, 1e-5);
  EXPECT_NEAR(hit.point.z, 4, 1e-5);
  EXPECT_NEAR(hit.normal.z, -1, 1e-5);
  EXPECT_EQ(hit.collider, Find<BoxCollider>("Near"));

  ASSERT_TRUE(Physics::Raycast(ray, 100, Layers::GetMask({"Wall"}), hit));
  EXPECT_EQ(hit.object, FindObject("Far"));
  EXPECT_NEAR(hit.distance, 9, 1e-5);

  EXPECT_FALSE(Physics::Raycast(ray, 100, Layers::GetMask({"Citizen"}), hit));
  EXPECT_FALSE(Physics::Raycast(ray, 3.9f, Physics::kAllLayers, hit)) << "beyond maxDistance";
}

TEST_F(PhysicsTest, MissesAndDegenerateRays) {
  LoadBoxes();
  struct Case {
    const char* what;
    Ray ray;
  };
  const Case cases[] = {
      {"parallel beside the boxes", {{1.5f, 0, 0}, {0, 0, 1}}},
      {"pointing away", {{0, 0, 0}, {0, 0, -1}}},
      {"zero direction", {{0, 0, 0}, {0, 0, 0}}},
      {"starting inside Far, it sees nothing behind", {{0, 0, 10}, {0, 0, 1}}},
  };
  for (const Case& c : cases) EXPECT_FALSE(Physics::Raycast(c.ray, hit)) << c.what;
  // Starting inside Near still finds Far ahead, and a long direction is normalised.
  ASSERT_TRUE(Physics::Raycast({{0, 0, 5}, {0, 0, 7}}, hit));
  EXPECT_EQ(hit.object, FindObject("Far"));
  EXPECT_NEAR(hit.distance, 4, 1e-5);
}

TEST_F(PhysicsTest, RotatedAndScaledBoxIsHitInItsOwnFrame) {
  LoadBoxes();
  // The slab (local x -2..2, z -0.5..0.5) is turned 45 degrees about y, so its local
  // (lx, 0, lz) sits at world x = 20 + 0.707 (lx + lz), z = 0.707 (lz - lx). A ray down -Z at
  // world x = 21 enters through the face lz = +0.5; an axis-aligned box would be entered at
  // z = +0.5 instead.
  Ray downTheDiagonal{{21.0f, 0, 30}, {0, 0, -1}};
  ASSERT_TRUE(Physics::Raycast(downTheDiagonal, hit));
  EXPECT_EQ(hit.object, FindObject("Slab"));
  float lx = 1.0f / 0.70710678f - 0.5f;
  EXPECT_NEAR(hit.point.z, 0.70710678f * (0.5f - lx), 1e-4);
  EXPECT_NEAR(hit.distance, 30 - hit.point.z, 1e-4);

  // Scale stretches the box with its object.
  FindObject("Near")->GetTransform().SetLocalScale({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.distance, 2, 1e-5);
}

TEST_F(PhysicsTest, InactiveOrDisabledCollidersAreIgnored) {
  LoadBoxes();
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  FindObject("Near")->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.object, FindObject("Far"));
  Find<BoxCollider>("Far")->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  FindObject("Near")->SetActive(true);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.object, FindObject("Near"));
}

TEST_F(PhysicsTest, EqualDistancesKeepTheEarlierCollider) {
  LoadScene(R"([
    { "name": "A", "position": [0, 0, 5], "components": { "BoxCollider": {} } },
    { "name": "B", "position": [0, 0, 5], "components": { "BoxCollider": {} } }
  ])");
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.object, FindObject("A"));
}

TEST_F(PhysicsTest, PressAtReachesTheNearestObjectUnderThePoint) {
  LoadBoxes();
  LoadScene(R"([
    { "name": "Cam", "components": { "Camera": { "orthographic": true, "orthographicSize": 5,
                                                  "isMain": true } } }
  ])",
            "Cameras");
  Frames(1);
  glm::vec2 centre(640, 360);
  EXPECT_EQ(Physics::PressAt(centre), FindObject("Near"));
  EXPECT_EQ(Find<PressProbeForPhysicsTest>("Near")->presses, 1);
  EXPECT_EQ(Find<PressProbeForPhysicsTest>("Far")->presses, 0);
  // Off to the side nothing is there.
  EXPECT_EQ(Physics::PressAt({10, 10}), nullptr);
  EXPECT_EQ(Find<PressProbeForPhysicsTest>("Near")->presses, 1);
  // A disabled receiver hears nothing, the press still finds the object.
  Find<PressProbeForPhysicsTest>("Near")->SetEnabled(false);
  EXPECT_EQ(Physics::PressAt(centre), FindObject("Near"));
  EXPECT_EQ(Find<PressProbeForPhysicsTest>("Near")->presses, 1);
}

TEST_F(PhysicsTest, PressWithoutAnyCameraIsHarmless) {
  LoadBoxes();
  EXPECT_EQ(Physics::PressAt({640, 360}), nullptr);
}

}  // namespace
}  // namespace stk
