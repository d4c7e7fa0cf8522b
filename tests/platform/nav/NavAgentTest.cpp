/*
 * Walks navigation agents over meshes built from small scenes and checks paths, arrival, avoidance
 * and changes under way. Load reads a scene and builds its mesh, SetDestination leaves a path
 * pending until a frame runs, and WalkUntilArrived steps frames until the path is known and the
 * remaining distance is within the stopping distance. A caller waiting in that way must not hang,
 * so refused requests, disabled agents and unreachable goals have to end with a remaining distance
 * of 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

// A 20 x 20 square of ground, a 4 x 4 block in its middle, and two walkers.
constexpr const char* kBlockScene = R"([
  { "name": "Nav", "components": { "NavSurface": { "size": [20, 20] } } },
  { "name": "Block", "layer": "Building", "position": [0, 1, 0],
    "components": { "BoxCollider": { "size": [4, 2, 4] } } },
  { "name": "A", "layer": "Citizen", "position": [-7, 0, 0],
    "components": { "NavAgent": { "speed": 4 } } },
  { "name": "B", "layer": "Citizen", "position": [7, 0, 0.2],
    "components": { "NavAgent": { "speed": 4 } } }
])";

class NavAgentTest : public test::EngineTest {
 protected:
  // Builds after loading, so that the scene's colliders are there to shape the mesh. A failed
  // ASSERT here leaves only this helper, and the calling test goes on.
  void Load(const char* json) {
    LoadScene(json);
    ASSERT_TRUE(Find<NavSurface>("Nav")->Build());
  }
  NavAgent* Agent(const char* name) { return Find<NavAgent>(name); }
  static glm::vec3 Pos(NavAgent* a) { return a->GetTransform().Position(); }
  // Leaves height out, so a small difference between the mesh and the ground does not count.
  static float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }

  // Frames until every agent has arrived the way the game waits for it (path known, then
  // remaining distance within the stopping distance), at most `seconds`; returns the time.
  float WalkUntilArrived(std::initializer_list<NavAgent*> agents, float seconds,
                         const std::function<void()>& eachFrame = {}) {
    // Time is counted in frames at 60 a second. Running out returns the full limit: 10 s gives 600
    // frames and 10.0, so a result below the limit proves arrival. The check comes before the
    // first frame, so agents already there return 0.
    int frames = 0;
    for (; frames < static_cast<int>(seconds * 60); ++frames) {
      bool all = true;
      for (NavAgent* a : agents) {
        all = all && !a->PathPending() && a->RemainingDistance() <= a->stoppingDistance;
      }
      if (all) break;
      Frames(1);
      // Runs after the frame, so it sees the positions that frame produced but not the starting
      // ones.
      if (eachFrame) eachFrame();
    }
    return frames / 60.0f;
  }
};

TEST_F(NavAgentTest, WalksAroundAnObstacleWithoutEnteringIt) {
  Load(kBlockScene);
  NavAgent* a = Agent("A");
  // B stands near the goal, where avoiding it would disturb A's walk.
  Agent("B")->SetEnabled(false);
  ASSERT_TRUE(a->SetDestination({7, 0, 0}));
  EXPECT_TRUE(a->PathPending());
  // Infinite while the path is pending, so that comparing it with the stopping distance cannot
  // pass too early.
  EXPECT_TRUE(std::isinf(a->RemainingDistance()));
  float widest = 0;
  float t = WalkUntilArrived({a}, 10, [&] {
    glm::vec3 p = Pos(a);
    // The block reaches from -2 to 2 on both axes, so a point is inside only when both coordinates
    // are.
    EXPECT_FALSE(std::fabs(p.x) < 2.0f && std::fabs(p.z) < 2.0f) << p.x << "," << p.z;
    widest = std::max(widest, std::fabs(p.z));
  });
  EXPECT_LT(t, 10.0f);
  EXPECT_LT(Flat(Pos(a), {7, 0, 0}), 0.05f);
  EXPECT_GT(widest, 2.0f);  // went round, not through
  EXPECT_FALSE(a->PathPartial());
  Frames(5);
  EXPECT_LT(glm::length(a->Velocity()), 1e-4f);
}

TEST_F(NavAgentTest, PathIsKnownWithinAFrameAndItsLengthIsTheRemainingDistance) {
  Load(kBlockScene);
  NavAgent* a = Agent("A");
  a->SetDestination({7, 0, 0});
  Frames(1);
  EXPECT_FALSE(a->PathPending());
  EXPECT_TRUE(a->HasPath());
  NavPath path;
  ASSERT_TRUE(a->CalculatePath({7, 0, 0}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // The straight line from -7 to 7 is 14 long and crosses the block, so a path around it has to be
  // longer.
  EXPECT_GT(path.Length(), 14.0f);
  // The agent may have walked for a frame already, which the tolerance allows for.
  EXPECT_NEAR(a->RemainingDistance(), path.Length(), 0.5f);
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistance) {
  Load(kBlockScene);
  NavAgent* a = Agent("A");
  a->stoppingDistance = 2;
  a->SetDestination({-7, 0, 6});
  WalkUntilArrived({a}, 5);
  // Gives the agent half a second to come to rest, so that the lower bound below also catches one
  // that slides on towards the goal.
  Frames(30);
  float d = Flat(Pos(a), {-7, 0, 6});
  EXPECT_LE(d, 2.0f);
  EXPECT_GT(d, 1.7f);
}

// Destinations that cannot be reached: the agent walks to the nearest reachable point,
// its path is known at once and the wait for arrival ends.
TEST_F(NavAgentTest, UnreachableDestinationEndsAtTheNearestReachablePoint) {
  struct Case {
    const char* what;
    glm::vec3 destination;
    float maxMiss;  // distance left to the destination, at most
  };
  // Each bound is the distance from the destination to the nearest edge, plus the walker's radius
  // and some room for the mesh's coarseness. From the block's centre that is 2 + 0.5 + 0.5 = 3;
  // for the far point the ground ends at 10, so 30 + 1 = 31.
  const Case cases[] = {
      {"inside the block", {0, 0, 0}, 2.0f + 0.5f + 0.5f},
      {"inside the closed pen", {6, 0, -6}, 3.0f + 0.5f + 0.4f},
      {"far beyond the ground", {40, 0, 0}, 40.0f - 10.0f + 0.5f + 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh engine, so that no scene or mesh is left from the one before.
    Engine::Reset();
    // A pen of four walls around (6, -6) that nothing can enter.
    Load(R"([
      { "name": "Nav", "components": { "NavSurface": { "size": [20, 20] } } },
      { "name": "Block", "layer": "Building", "position": [0, 1, 0],
        "components": { "BoxCollider": { "size": [4, 2, 4] } } },
      { "name": "PenN", "layer": "Wall", "position": [6, 1, -3.5],
        "components": { "BoxCollider": { "size": [6, 2, 1] } } },
      { "name": "PenS", "layer": "Wall", "position": [6, 1, -8.5],
        "components": { "BoxCollider": { "size": [6, 2, 1] } } },
      { "name": "PenW", "layer": "Wall", "position": [3.5, 1, -6],
        "components": { "BoxCollider": { "size": [1, 2, 6] } } },
      { "name": "PenE", "layer": "Wall", "position": [8.5, 1, -6],
        "components": { "BoxCollider": { "size": [1, 2, 6] } } },
      { "name": "A", "layer": "Citizen", "position": [-7, 0, 0], "components": { "NavAgent": {} } }
    ])");
    NavAgent* a = Agent("A");
    // An unreachable destination is accepted all the same; PathPartial is what tells the caller.
    ASSERT_TRUE(a->SetDestination(c.destination));
    Frames(2);
    EXPECT_FALSE(a->PathPending());
    EXPECT_TRUE(a->PathPartial());
    float t = WalkUntilArrived({a}, 20);
    EXPECT_LT(t, 20.0f);
    // Measured to the end of the partial path and not to the destination asked for, or it would
    // never get to 0.
    EXPECT_EQ(a->RemainingDistance(), 0.0f);
    EXPECT_LE(Flat(Pos(a), c.destination), c.maxMiss);
    Frames(10);
    EXPECT_LT(glm::length(a->Velocity()), 1e-4f);
  }
}

TEST_F(NavAgentTest, TheMoreImportantAgentKeepsItsLineWhenTwoCross) {
  Load(R"([
    { "name": "Nav", "components": { "NavSurface": { "size": [24, 12] } } },
    { "name": "Boss", "position": [-8, 0, 0],
      "components": { "NavAgent": { "speed": 3, "avoidancePriority": 10 } } },
    { "name": "Minion", "position": [8, 0, 0.05],
      "components": { "NavAgent": { "speed": 3, "avoidancePriority": 90 } } }
  ])");
  NavAgent* boss = Agent("Boss");
  NavAgent* minion = Agent("Minion");
  boss->SetDestination({8, 0, 0});
  minion->SetDestination({-8, 0, 0.05f});
  float bossOff = 0, minionOff = 0, closest = 100, bossTime = 0;
  float t = WalkUntilArrived({boss, minion}, 15, [&] {
    bossOff = std::max(bossOff, std::fabs(Pos(boss).z));
    minionOff = std::max(minionOff, std::fabs(Pos(minion).z - 0.05f));
    closest = std::min(closest, Flat(Pos(boss), Pos(minion)));
    // 0 stands for not yet arrived, so only the first frame with nothing left to walk is kept.
    if (bossTime == 0 && boss->RemainingDistance() == 0) bossTime = Time::TimeSinceStart();
  });
  EXPECT_LT(t, 15.0f);
  EXPECT_LT(bossOff, 0.15f);
  EXPECT_GT(minionOff, 0.5f);
  // Two agents of radius 0.5 touch at a distance of 1, so this allows a slight overlap in passing.
  EXPECT_GT(closest, 0.8f);  // they never walked through each other
  EXPECT_LT(bossTime, t);    // the boss was not held up by the detour
}

TEST_F(NavAgentTest, AgentsOnTheSameSpotMoveApart) {
  Load(R"([
    { "name": "Nav", "components": { "NavSurface": { "size": [10, 10] } } },
    { "name": "A", "components": { "NavAgent": {} } },
    { "name": "B", "components": { "NavAgent": {} } }
  ])");
  // Both start at the origin with no destination. The offset between them is zero and gives no
  // direction to push in, yet they have to separate within half a second.
  Frames(30);
  EXPECT_GT(Flat(Pos(Agent("A")), Pos(Agent("B"))), 0.8f);
}

// A wall with a gate; the walker must go round by the far end until the gate is gone.
constexpr const char* kGateScene = R"([
  { "name": "Nav", "components": { "NavSurface": { "size": [20, 20] } } },
  { "name": "WallA", "layer": "Wall", "position": [0, 1, -5.5],
    "components": { "BoxCollider": { "size": [1, 2, 9] } } },
  { "name": "Gate", "layer": "Wall", "position": [0, 1, 0],
    "components": { "BoxCollider": { "size": [1, 2, 2] } } },
  { "name": "WallB", "layer": "Wall", "position": [0, 1, 4.5],
    "components": { "BoxCollider": { "size": [1, 2, 7] } } },
  { "name": "A", "layer": "Citizen", "position": [-5, 0, 0],
    "components": { "NavAgent": { "speed": 4 } } }
])";

TEST_F(NavAgentTest, RebuildAfterAnObstacleIsDeactivatedOpensAShortcut) {
  Load(kGateScene);
  NavAgent* a = Agent("A");
  NavPath path;
  // The walls and the gate close x = 0 from z = -10 to 8, which leaves only the gap from 8 to 10.
  // The way round is therefore over 20 long, against 10 straight through.
  ASSERT_TRUE(a->CalculatePath({5, 0, 0}, path));
  EXPECT_GT(path.Length(), 20.0f);

  a->SetDestination({5, 0, 0});
  // At speed 4 this covers 2 at most, so the walker is still on its own side of the wall when the
  // gate goes.
  RunSeconds(0.5);
  FindObject("Gate")->SetActive(false);
  // No new SetDestination follows: the rebuilt mesh alone has to make the walk under way take the
  // shorter path.
  ASSERT_TRUE(Find<NavSurface>("Nav")->Build());
  float widest = 0;
  float t = WalkUntilArrived({a}, 10, [&] { widest = std::max(widest, Pos(a).z); });
  // Going round would take the walker past z = 8.
  EXPECT_LT(widest, 4.0f);  // turned back to the gate instead of going round
  EXPECT_LT(t, 5.0f);
  EXPECT_LT(Flat(Pos(a), {5, 0, 0}), 0.05f);
}

// The way is shut while the walker is on it (a stage-up widens a building across the gap):
// the walk is planned again on the new mesh, ends at the nearest reachable point, and the
// wait for arrival ends there instead of lasting forever.
TEST_F(NavAgentTest, DestinationShutOffMidWalkEndsAtTheNearestReachablePoint) {
  Load(R"([
    { "name": "Nav", "components": { "NavSurface": { "size": [20, 20] } } },
    { "name": "Pen", "children": [
      { "name": "N", "layer": "Wall", "position": [6, 1, -3.5],
        "components": { "BoxCollider": { "size": [6, 2, 1] } } },
      { "name": "S", "layer": "Wall", "position": [6, 1, 3.5],
        "components": { "BoxCollider": { "size": [6, 2, 1] } } },
      { "name": "E", "layer": "Wall", "position": [8.5, 1, 0],
        "components": { "BoxCollider": { "size": [1, 2, 6] } } },
      { "name": "Door", "layer": "Wall", "position": [3.5, 1, 0], "active": false,
        "components": { "BoxCollider": { "size": [1, 2, 6] } } } ] },
    { "name": "A", "layer": "Citizen", "position": [-7, 0, 0],
      "components": { "NavAgent": { "speed": 4 } } }
  ])");
  NavAgent* a = Agent("A");
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  RunSeconds(1);
  // The door is still inactive, so the pen is open to the west and the path complete. After 1 s at
  // speed 4 the walker has come no further than x = -3, well outside.
  ASSERT_FALSE(a->PathPartial());
  FindObject("Pen/Door")->SetActive(true);
  ASSERT_TRUE(Find<NavSurface>("Nav")->Build());
  Frames(1);
  EXPECT_FALSE(a->PathPending());
  EXPECT_TRUE(a->PathPartial());
  float t = WalkUntilArrived({a}, 10);
  EXPECT_LT(t, 10.0f);
  EXPECT_EQ(a->RemainingDistance(), 0.0f);
  // Outside the door, as near to the pen's middle as the walker can get: the door's outer
  // face is 3 from it, plus the walker's radius and the mesh's coarseness.
  glm::vec3 p = Pos(a);
  EXPECT_LT(p.x, 3.0f);
  EXPECT_LT(Flat(p, {6, 0, 0}), 3.0f + 0.5f + 0.4f);
  Frames(10);
  EXPECT_LT(glm::length(a->Velocity()), 1e-4f);
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndDropsThePath) {
  Load(kBlockScene);
  NavAgent* a = Agent("A");
  a->SetDestination({7, 0, 0});
  Frames(10);
  ASSERT_TRUE(a->Warp({-5, 0, 6}));
  EXPECT_LT(Flat(Pos(a), {-5, 0, 6}), 1e-3f);
  EXPECT_FALSE(a->HasPath());
  // Ten more frames show that the agent does not take up its old walk again after the warp.
  Frames(10);
  EXPECT_LT(Flat(Pos(a), {-5, 0, 6}), 1e-3f);
  // Far off the mesh: refused, the agent stays.
  EXPECT_FALSE(a->Warp({60, 0, 60}));
  EXPECT_LT(Flat(Pos(a), {-5, 0, 6}), 1e-3f);
}

// Citizens brought back at level opening are put at walk points before the level builds its
// mesh; the mesh must take them where they were put.
TEST_F(NavAgentTest, ObjectPlacedBeforeTheMeshIsBuiltStartsThereOnTheMesh) {
  // Loads without building, so that the agent can be placed between the two steps.
  LoadScene(kBlockScene);
  NavAgent* a = Agent("A");
  a->GetTransform().SetPosition({-5, 0, 6});
  ASSERT_TRUE(Find<NavSurface>("Nav")->Build());
  EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_LT(Flat(Pos(a), {-5, 0, 6}), 1e-3f);
  // If the crowd had taken the agent in at its old place, these frames would carry the object back
  // there.
  Frames(3);
  EXPECT_LT(Flat(Pos(a), {-5, 0, 6}), 1e-3f);
}

TEST_F(NavAgentTest, MovingTheObjectByCodeRestartsTheWalkFromThere) {
  Load(kBlockScene);
  NavAgent* a = Agent("A");
  a->SetDestination({7, 0, 6});
  Frames(10);
  // Set through the transform and not with Warp, so the agent itself has to notice the jump. It
  // keeps its destination, now 2 away.
  a->GetTransform().SetPosition({5, 0, 6});
  Frames(1);
  EXPECT_LT(Flat(Pos(a), {5, 0, 6}), 0.2f);
  float t = WalkUntilArrived({a}, 5);
  // From the old place the goal was more than 14 away, over 3 s at speed 4, so arriving this soon
  // shows that the walk went on from the new place.
  EXPECT_LT(t, 1.5f);
  EXPECT_LT(Flat(Pos(a), {7, 0, 6}), 0.05f);
}

TEST_F(NavAgentTest, IsStoppedHoldsThePlaceAndKeepsThePath) {
  Load(kBlockScene);
  NavAgent* a = Agent("A");
  a->SetDestination({-7, 0, 8});
  RunSeconds(0.5);
  a->isStopped = true;
  Frames(1);
  // Taken a frame after the flag is set, so that the stop has already had its effect.
  glm::vec3 held = Pos(a);
  RunSeconds(1);
  EXPECT_LT(glm::distance(Pos(a), held), 1e-4f);
  EXPECT_TRUE(a->HasPath());
  // The whole way is 8 and half a second covers 2 at most, so being stopped must not look like
  // having arrived.
  EXPECT_GT(a->RemainingDistance(), 1.0f);
  a->isStopped = false;
  // Clearing the flag is enough to go on, with no new SetDestination.
  EXPECT_LT(WalkUntilArrived({a}, 5), 5.0f);
  EXPECT_LT(Flat(Pos(a), {-7, 0, 8}), 0.05f);
}

TEST_F(NavAgentTest, DisabledAgentLeavesTheCrowdAndStaysWhereItIs) {
  Load(kBlockScene);
  NavAgent* a = Agent("A");
  a->SetDestination({-7, 0, 8});
  RunSeconds(0.5);
  a->SetEnabled(false);
  glm::vec3 held = Pos(a);
  // Only B is left, and A is out at once, without a frame in between.
  EXPECT_EQ(NavWorld::Get().Crowd().AgentCount(), 1);
  RunSeconds(1);
  // Compared exactly, since nothing should write the position of a disabled agent.
  EXPECT_EQ(Pos(a), held);
  EXPECT_FALSE(a->PathPending());
  EXPECT_EQ(a->RemainingDistance(), 0.0f);  // a waiting mover is not held forever
  EXPECT_FALSE(a->SetDestination({0, 0, 8}));
  EXPECT_TRUE(Log::Contains("NavAgent.SetDestination: the agent is not active"));

  // Placed by other code while off, it starts from there.
  a->GetTransform().SetPosition({-7, 0, -6});
  a->SetEnabled(true);
  EXPECT_TRUE(a->IsOnNavMesh());
  // Enabling does not bring back the old destination, so the agent waits for a new one.
  EXPECT_FALSE(a->HasPath());
  ASSERT_TRUE(a->SetDestination({-3, 0, -6}));
  EXPECT_LT(WalkUntilArrived({a}, 3), 3.0f);
  EXPECT_LT(Flat(Pos(a), {-3, 0, -6}), 0.05f);
}

TEST_F(NavAgentTest, DeactivatedObjectAndDestroyedAgentLeaveTheCrowd) {
  Load(kBlockScene);
  FindObject("A")->SetActive(false);
  EXPECT_EQ(NavWorld::Get().Crowd().AgentCount(), 1);
  Engine::Get().Destroy(FindObject("B"));
  Frames(2);
  EXPECT_EQ(NavWorld::Get().Crowd().AgentCount(), 0);
  // Both the crowd and the world's own count drop to 0, although A's object still exists and is
  // only inactive.
  EXPECT_EQ(NavWorld::Get().AgentCount(), 0u);
}

TEST_F(NavAgentTest, WithoutAMeshRequestsAreRefusedAndNothingWaitsForever) {
  LoadScene(R"([ { "name": "A", "components": { "NavAgent": {} } } ])");
  NavAgent* a = Find<NavAgent>("A");
  // The scene has no surface, so the request is refused at once instead of staying pending.
  EXPECT_FALSE(a->SetDestination({3, 0, 0}));
  EXPECT_TRUE(Log::Contains("NavAgent.SetDestination: the agent is not on a navigation mesh"));
  EXPECT_FALSE(a->PathPending());
  EXPECT_EQ(a->RemainingDistance(), 0.0f);
  Frames(3);
  EXPECT_EQ(a->GetTransform().Position(), glm::vec3(0));
}

TEST_F(NavAgentTest, TwoThousandAgentsAllGetTheirPaths) {
  Load(R"([ { "name": "Nav", "components": { "NavSurface": { "size": [80, 80] } } } ])");
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 2000; ++i) {
    SceneObject* o = scene_->CreateObject("W" + std::to_string(i));
    // Lays the agents out 1.5 apart in rows of 50: number 51 lands at (-36.5, 0, -36.5). The last
    // column is at x = 35.5 and the last row at z = 20.5, inside ground that reaches 40 each way.
    o->GetTransform().SetPosition({-38.0f + (i % 50) * 1.5f, 0, -38.0f + (i / 50) * 1.5f});
    agents.push_back(o->AddComponent<NavAgent>());
  }
  // A loop of its own, so that all 2000 requests are waiting together when the next frame runs.
  for (NavAgent* a : agents) {
    glm::vec3 p = Pos(a);
    ASSERT_TRUE(a->SetDestination({p.x + 1, 0, p.z + 0.5f}));
  }
  // This one frame has to answer them all; a smaller limit on paths per frame would leave some
  // pending.
  Frames(1);
  int pending = 0, withPath = 0;
  for (NavAgent* a : agents) {
    pending += a->PathPending();
    withPath += a->HasPath();
  }
  EXPECT_EQ(pending, 0);
  EXPECT_EQ(withPath, 2000);
  EXPECT_EQ(NavWorld::Get().Crowd().AgentCount(), 2000);
}

TEST_F(NavAgentTest, TimeScaleZeroFreezesWalkers) {
  Load(kBlockScene);
  NavAgent* a = Agent("A");
  a->SetDestination({-7, 0, 8});
  // Lets the path be found and the walk begin, so that the freeze catches a moving agent.
  Frames(2);
  Time::SetTimeScale(0);
  glm::vec3 held = Pos(a);
  Frames(30);
  EXPECT_EQ(Pos(a), held);
  Time::SetTimeScale(1);
  RunSeconds(1);
  // The walk resumes by itself: a second at speed 4 covers up to 4, less what speeding up costs.
  EXPECT_GT(glm::distance(Pos(a), held), 2.0f);
}

}  // namespace
}  // namespace stk
