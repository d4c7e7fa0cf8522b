/*
 * Builds small scenes from JSON text, bakes a navigation mesh from them with NavSurface::Build,
 * and checks the mesh through NavWorld's queries: point sampling, raycasts and paths. The fixture
 * writes the scene around an object called Nav that holds the surface, and the tests vary the
 * colliders, layers and surface settings beside it. NavWorld is reached through a global accessor,
 * so the queries name no surface and see whatever the last build left there. Tests that go through
 * several scenes reset the engine before loading the next.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

class NavSurfaceTest : public test::EngineTest {
 protected:
  // A 20 x 20 ground under "Nav" plus the given objects, built.
  bool BuildWith(const std::string& objects, const std::string& surface = "\"size\": [20, 20]") {
    // The surface text lands inside the component's braces, so it is a bare list of properties,
    // and an empty one leaves the component at its defaults. The objects text is a comma-separated
    // run of objects without brackets; its leading comma is added only when there is one, as a
    // trailing comma would break the JSON.
    std::string json = R"([ { "name": "Nav", "components": { "NavSurface": { )" + surface +
                       " } } }" + (objects.empty() ? "" : ", " + objects) + " ]";
    LoadScene(json);
    NavSurface* nav = Find<NavSurface>("Nav");
    // A missing Nav object and a refused build both give false, so tests that expect a failure
    // also look for its message in the log.
    return nav && nav->Build();
  }
  // The distance is slack around the probe: a point just off the mesh still counts when the mesh
  // comes that close. Tests of an exact edge therefore pass a smaller value than the default.
  static bool OnMesh(glm::vec3 p, float within = 0.1f) {
    glm::vec3 out;
    return NavWorld::Get().SamplePosition(p, within, out);
  }
};

TEST_F(NavSurfaceTest, WhatBlocksTheGround) {
  struct Case {
    const char* what;
    const char* object;
    glm::vec3 probe;
    bool blocked;
  };
  // The boxes that matter stand on or over the ground plane y = 0: the roof's underside is at 3.5
  // - 0.5 = 3, and the ground collider's top is flush at 0. The turned wall runs along x = z. Both
  // of its probes lie about 2.1 from its centre, one inside its half length of 4, the other far
  // outside its half thickness of 0.3. Its axis-aligned bounds reach about 3 each way and would
  // cover both, so the pair shows that the rotation is respected.
  const Case cases[] = {
      {"building",
       R"({ "name": "O", "layer": "Building", "position": [0, 1, 0],
          "components": { "BoxCollider": { "size": [2, 2, 2] } } })",
       {0, 0, 0},
       true},
      {"inactive building",
       R"({ "name": "O", "layer": "Building", "active": false,
          "position": [0, 1, 0], "components": { "BoxCollider": { "size": [2, 2, 2] } } })",
       {0, 0, 0},
       false},
      {"citizen layer",
       R"({ "name": "O", "layer": "Citizen", "position": [0, 1, 0],
          "components": { "BoxCollider": { "size": [2, 2, 2] } } })",
       {0, 0, 0},
       false},
      {"not an obstacle",
       R"({ "name": "O", "layer": "Building", "position": [0, 1, 0],
          "components": { "BoxCollider": { "size": [2, 2, 2], "navObstacle": false } } })",
       {0, 0, 0},
       false},
      {"trigger",
       R"({ "name": "O", "layer": "Building", "position": [0, 1, 0],
          "components": { "BoxCollider": { "size": [2, 2, 2], "isTrigger": true } } })",
       {0, 0, 0},
       false},
      {"ground collider under the floor",
       R"({ "name": "O", "layer": "Ground",
          "position": [0, -0.5, 0], "components": { "BoxCollider": { "size": [20, 1, 20] } } })",
       {0, 0, 0},
       false},
      {"roof above head height",
       R"({ "name": "O", "layer": "Building", "position": [0, 3.5, 0],
          "components": { "BoxCollider": { "size": [4, 1, 4] } } })",
       {0, 0, 0},
       false},
      {"low fence",
       R"({ "name": "O", "layer": "Obstacle", "position": [0, 0.15, 0],
          "components": { "BoxCollider": { "size": [4, 0.3, 0.4] } } })",
       {0, 0, 0},
       true},
      {"turned wall, along it",
       R"({ "name": "O", "layer": "Wall", "position": [0, 1, 0],
          "rotation": [0, 45, 0], "components": { "BoxCollider": { "size": [0.6, 2, 8] } } })",
       {1.5f, 0, 1.5f},
       true},
      {"turned wall, across it",
       R"({ "name": "O", "layer": "Wall", "position": [0, 1, 0],
          "rotation": [0, 45, 0], "components": { "BoxCollider": { "size": [0.6, 2, 8] } } })",
       {1.5f, 0, -1.5f},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases reuse the names Nav and O, so each starts from a reset engine.
    Engine::Reset();
    ASSERT_TRUE(BuildWith(c.object));
    EXPECT_EQ(!OnMesh(c.probe), c.blocked);
  }
}

TEST_F(NavSurfaceTest, ObstacleMaskAndDisabledCollidersLetAgentsThrough) {
  ASSERT_TRUE(BuildWith(R"({ "name": "O", "layer": "Building", "position": [0, 1, 0],
      "components": { "BoxCollider": { "size": [2, 2, 2] } } },
    { "name": "W", "layer": "Wall", "position": [5, 1, 0],
      "components": { "BoxCollider": { "size": [2, 2, 2] } } })",
                        R"("size": [20, 20], "obstacleMask": 256)"));  // Wall only
  EXPECT_TRUE(OnMesh({0, 0, 0}));
  EXPECT_FALSE(OnMesh({5, 0, 0}));
  Find<BoxCollider>("W")->SetEnabled(false);
  // The second look at the same point comes after a new build, since the collider was switched off
  // after the first mesh was made.
  ASSERT_TRUE(Find<NavSurface>("Nav")->Build());
  EXPECT_TRUE(OnMesh({5, 0, 0}));
}

// Agents keep their radius from obstacles and from the rim of the ground, whether the
// ground is one box or several.
TEST_F(NavSurfaceTest, KeepsTheAgentRadiusClear) {
  const char* block = R"({ "name": "O", "layer": "Building", "position": [0, 1, 0],
      "components": { "BoxCollider": { "size": [4, 2, 4] } } })";
  // The empty entry stands for the surface's own 20 x 20 rectangle. The two boxes meet at x = 0,
  // have their tops at y = 0 and end at x = -10 and 10, so the same probes fit both grounds.
  const char* grounds[] = {
      "",
      R"({ "name": "G1", "layer": "Ground", "position": [-5, -0.05, 0],
          "components": { "BoxCollider": { "size": [10, 0.1, 20], "navWalkable": true } } },
         { "name": "G2", "layer": "Ground", "position": [5, -0.05, 0],
          "components": { "BoxCollider": { "size": [10, 0.1, 20], "navWalkable": true } } })",
  };
  for (const char* ground : grounds) {
    SCOPED_TRACE(*ground ? "two ground boxes" : "ground rectangle");
    Engine::Reset();
    std::string objects = std::string(block) + (*ground ? std::string(", ") + ground : "");
    ASSERT_TRUE(BuildWith(objects, *ground ? "" : "\"size\": [20, 20]"));
    // The block's face is at x = 2 and the ground's rim at x = 10. With a slack of 0.05, the mesh
    // must start between 2.25 and 2.95 and must end between 9.05 and 9.75 or thereabouts, which
    // brackets the margin without fixing it to a cell.
    EXPECT_FALSE(OnMesh({2.2f, 0, 0}, 0.05f));
    EXPECT_TRUE(OnMesh({2.9f, 0, 0}, 0.05f));
    EXPECT_FALSE(OnMesh({9.8f, 0, 3}, 0.05f));
    EXPECT_TRUE(OnMesh({9.0f, 0, 3}, 0.05f));
    EXPECT_TRUE(OnMesh({0, 0, 0}, 0.05f) == false);
  }
}

TEST_F(NavSurfaceTest, RaisedGroundIsWalkableAndReachableOnlyWithinTheClimb) {
  struct Case {
    float height;
    NavPathStatus path;
  };
  for (Case c : {Case{0.3f, NavPathStatus::Complete}, Case{1.5f, NavPathStatus::Partial}}) {
    SCOPED_TRACE(c.height);
    Engine::Reset();
    // Centring the box at half its height puts its bottom on the ground and its top at exactly the
    // given height.
    std::string platform = R"({ "name": "P", "layer": "Ground", "position": [5, )" +
                           std::to_string(c.height / 2) +
                           R"(, 5], "components": { "BoxCollider": { "size": [6, )" +
                           std::to_string(c.height) + R"(, 6], "navWalkable": true } } })";
    ASSERT_TRUE(BuildWith(platform));
    glm::vec3 top;
    ASSERT_TRUE(NavWorld::Get().SamplePosition({5, c.height, 5}, 0.3f, top));
    // The tolerance is half the lower platform's height, so a sample that fell to the ground at y
    // = 0 would fail here.
    EXPECT_NEAR(top.y, c.height, 0.15f);
    NavPath path;
    // A goal that cannot be reached still yields a path: the call succeeds for both heights, and
    // only the status tells them apart.
    ASSERT_TRUE(NavWorld::Get().FindPath({-5, 0, -5}, {5, c.height, 5}, path));
    EXPECT_EQ(path.status, c.path);
  }
}

TEST_F(NavSurfaceTest, NothingWalkableIsAnErrorAndLeavesNoMesh) {
  // A good mesh is built first, so that the failed build is seen to remove it and not merely to
  // add none.
  ASSERT_TRUE(BuildWith(""));
  EXPECT_TRUE(NavWorld::Get().HasMesh());
  Find<NavSurface>("Nav")->size = {0, 0};
  EXPECT_FALSE(Find<NavSurface>("Nav")->Build());
  EXPECT_TRUE(Log::Contains("NavSurface.Build: no walkable ground"));
  EXPECT_FALSE(NavWorld::Get().HasMesh());
  NavPath path;
  EXPECT_FALSE(NavWorld::Get().FindPath({0, 0, 0}, {1, 0, 0}, path));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

TEST_F(NavSurfaceTest, BadSizesAreRefused) {
  EXPECT_FALSE(BuildWith("", R"("size": [20, 20], "cellSize": 0)"));
  EXPECT_TRUE(Log::Contains("NavSurface.Build: invalid agent or cell sizes"));
}

TEST_F(NavSurfaceTest, RebuildAllBuildsActiveSurfacesAndADisabledSurfaceTakesItsMesh) {
  LoadScene(R"([ { "name": "Nav", "components": { "NavSurface": { "size": [20, 20] } } } ])");
  // Loading the scene builds nothing by itself; the mesh appears only with the explicit rebuild.
  EXPECT_FALSE(NavWorld::Get().HasMesh());
  NavSurface::RebuildAll();
  EXPECT_TRUE(NavWorld::Get().HasMesh());
  Find<NavSurface>("Nav")->SetEnabled(false);
  EXPECT_FALSE(NavWorld::Get().HasMesh());
}

TEST_F(NavSurfaceTest, ChildrenOnlyIgnoresCollidersElsewhere) {
  LoadScene(R"([
    { "name": "Nav", "components": { "NavSurface": { "size": [20, 20], "childrenOnly": true } },
      "children": [ { "name": "Mine", "layer": "Building", "position": [5, 1, 0],
                      "components": { "BoxCollider": { "size": [2, 2, 2] } } } ] },
    { "name": "Other", "layer": "Building", "position": [-5, 1, 0],
      "components": { "BoxCollider": { "size": [2, 2, 2] } } }
  ])");
  ASSERT_TRUE(Find<NavSurface>("Nav")->Build());
  // The two buildings mirror each other and share layer and size, so only their place in the
  // hierarchy can explain the different results.
  EXPECT_FALSE(OnMesh({5, 0, 0}));
  EXPECT_TRUE(OnMesh({-5, 0, 0}));
}

TEST_F(NavSurfaceTest, RaycastStopsAtObstaclesAndPathsGoAround) {
  ASSERT_TRUE(BuildWith(R"({ "name": "O", "layer": "Building", "position": [0, 1, 0],
      "components": { "BoxCollider": { "size": [4, 2, 4] } } })"));
  NavWorld& world = NavWorld::Get();
  NavRaycastHit hit;
  EXPECT_TRUE(world.Raycast({-6, 0, 0}, {6, 0, 0}, hit));
  // The ray stops at the mesh's edge, short of the block's face at x = -2 by the agent's margin;
  // from x = -6 that is a run of about 3.5.
  EXPECT_NEAR(hit.position.x, -2.5f, 0.35f);
  EXPECT_NEAR(hit.distance, 3.5f, 0.35f);
  EXPECT_FALSE(world.Raycast({-6, 0, 5}, {6, 0, 5}, hit));
  // A clear ray returns false but still fills in the hit, with the position at the ray's end.
  EXPECT_NEAR(hit.position.x, 6.0f, 1e-3f);

  NavPath path;
  ASSERT_TRUE(world.FindPath({-6, 0, 0}, {6, 0, 0}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_GE(path.corners.size(), 3u);
  // The straight line is 12 long. Bending round corners near (-2.5, 2.5) and (2.5, 2.5) gives
  // about 4.3 + 5 + 4.3 = 13.6, so the bounds reject both a path through the block and a needless
  // detour.
  EXPECT_GT(path.Length(), 12.5f);
  EXPECT_LT(path.Length(), 16.0f);

  glm::vec3 out;
  EXPECT_TRUE(world.SamplePosition({0, 0, 3.5f}, 1.0f, out));
  EXPECT_NEAR(out.z, 3.5f, 1e-3f);
  // The block's centre is about 2.5 from the nearest mesh, so a search of 1 finds nothing and one
  // of 3 does.
  EXPECT_FALSE(world.SamplePosition({0, 0, 0}, 1.0f, out));
  EXPECT_TRUE(world.SamplePosition({0, 0, 0}, 3.0f, out));
}

}  // namespace
}  // namespace stk
