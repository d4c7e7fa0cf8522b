// A walker with no other agent to avoid takes its desired velocity without sampling when
// the straight run meets no wall: the sampler, given the same walls, must choose that very
// velocity, and a wall in the way must count as met.
#include <gtest/gtest.h>

#include <DetourObstacleAvoidance.h>

#include <cmath>
#include <random>

#include "platform/nav/NavWallRun.h"

namespace stk::test {
namespace {

// The crowd's sampling: 22 candidate velocities.
dtObstacleAvoidanceParams CrowdSampling() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  return p;
}

TEST(NavWallRunTest, WallAheadWithinASecondIsMetAndOneBeyondOrBesideIsNot) {
  const float pos[3] = {0, 0, 0};
  const float vel[3] = {3, 0, 0};  // 3 m in a second
  struct Case {
    float p[3], q[3];
    bool met;
  } cases[] = {
      {{2, 0, -1}, {2, 0, 1}, true},            // across the way, 2 m ahead
      {{3.5f, 0, -1}, {3.5f, 0, 1}, false},     // beyond a second's run
      {{-1, 0, -1}, {-1, 0, 1}, false},         // behind
      {{0, 0, 0.5f}, {5, 0, 0.5f}, false},      // alongside
      {{1, 0, 0.2f}, {1, 0, 2}, false},         // ends just beside the run
      {{-1, 0, 0.005f}, {1, 0, 0.005f}, true},  // touching, whatever the way
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunMeetsWall(pos, vel, c.p, c.q), c.met) << c.p[0] << "," << c.p[2];
  }
}

// Random walls around a walker at full speed: whenever no wall is met, the sampler's choice
// is the desired velocity itself.
TEST(NavWallRunTest, SamplerChoosesTheDesiredVelocityWhenTheRunMeetsNoWall) {
  dtObstacleAvoidanceQuery* query = dtAllocObstacleAvoidanceQuery();
  ASSERT_TRUE(query->init(6, 8));
  const dtObstacleAvoidanceParams params = CrowdSampling();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> spot(-4, 4), angle(-3.14159f, 3.14159f), share(0, 1);
  int clear = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const float pos[3] = {0, 0, 0};
    const float speed = 1.0f + 3.0f * share(rng);
    float a = angle(rng);
    const float dvel[3] = {speed * std::cos(a), 0, speed * std::sin(a)};
    // The current velocity anywhere from standing to full speed, in any direction.
    float b = angle(rng), s = speed * share(rng);
    const float vel[3] = {s * std::cos(b), 0, s * std::sin(b)};
    query->reset();
    bool met = false;
    int walls = 1 + static_cast<int>(share(rng) * 7.99f);
    for (int k = 0; k < walls; ++k) {
      float p[3] = {spot(rng), 0, spot(rng)};
      float q[3] = {spot(rng), 0, spot(rng)};
      if (dtTriArea2D(pos, p, q) < 0.0f) std::swap(p, q);  // the crowd keeps walls facing it
      query->addSegment(p, q);
      met = met || RunMeetsWall(pos, dvel, p, q);
    }
    if (met) continue;
    ++clear;
    float nvel[3];
    query->sampleVelocityAdaptive(pos, 0.5f, speed, vel, dvel, nvel, &params);
    EXPECT_NEAR(nvel[0], dvel[0], 1e-4f) << trial;
    EXPECT_NEAR(nvel[2], dvel[2], 1e-4f) << trial;
  }
  EXPECT_GT(clear, 50);  // the walls left room often enough to test
  dtFreeObstacleAvoidanceQuery(query);
}

}  // namespace
}  // namespace stk::test
