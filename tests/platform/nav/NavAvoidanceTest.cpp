// The crowd's velocity sampler stands in for Detour's: on the same walkers and walls it must
// choose the same velocity to the last bit and score as many candidates, for the game's
// pattern and for others (odd divisions: Detour's even rings score a point it never set).
#include <gtest/gtest.h>

#include <DetourCommon.h>
#include <DetourObstacleAvoidance.h>

#include <cstring>
#include <memory>
#include <random>

#include "platform/nav/NavAvoidance.h"

namespace stk::test {
namespace {

struct DetourQuery {
  DetourQuery() : q(dtAllocObstacleAvoidanceQuery()) {
    q->init(NavAvoidance::kMaxCircles, NavAvoidance::kMaxSegments);
  }
  ~DetourQuery() { dtFreeObstacleAvoidanceQuery(q); }
  dtObstacleAvoidanceQuery* q;
};

TEST(NavAvoidanceTest, ChoosesDetoursVelocityBitForBit) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> u(-1, 1);
  DetourQuery detour;
  NavAvoidance ours;
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  int mismatches = 0;
  for (int round = 0; round < 60000; ++round) {
    // The game's pattern (5 divisions, 2 rings, 1 or 2 levels) most of the time.
    bool game = round % 5 != 0;
    p.adaptiveDivs = static_cast<unsigned char>(game ? 5 : 1 + 2 * (round / 5 % 5));
    p.adaptiveRings = static_cast<unsigned char>(game ? 2 : 1 + round / 25 % 4);
    p.adaptiveDepth = static_cast<unsigned char>(game ? 1 + round % 2 : 1 + round / 100 % 3);
    const float vmax = round % 13 == 0 ? 0.0f : (round % 17 == 0 ? 1.0f : 3.5f);
    float pos[3] = {u(gen) * 50, u(gen), u(gen) * 50};
    float vel[3] = {u(gen) * 3.5f, 0, u(gen) * 3.5f};
    float dvel[3] = {u(gen) * 3.5f, 0, u(gen) * 3.5f};
    if (round % 11 == 0) dtVset(vel, 0, 0, 0);
    if (round % 19 == 0) dtVset(dvel, 0, 0, 0);
    detour.q->reset();
    ours.Reset();
    // Up to 7 walkers and 9 walls: past the capacity both leave the rest out.
    const int circles = round % 8, walls = round / 8 % 10;
    for (int i = 0; i < circles; ++i) {
      float at[3] = {pos[0] + u(gen) * 4, pos[1] + u(gen) * 0.3f, pos[2] + u(gen) * 4};
      if (i == 0 && round % 3 == 0) {  // overlapping
        at[0] = pos[0] + u(gen) * 0.8f;
        at[2] = pos[2] + u(gen) * 0.8f;
      }
      float v[3] = {u(gen) * 3.5f, 0, u(gen) * 3.5f};
      float d[3] = {u(gen) * 3.5f, 0, u(gen) * 3.5f};
      detour.q->addCircle(at, 0.5f, v, d);
      ours.AddCircle(at, 0.5f, v, d);
    }
    for (int i = 0; i < walls; ++i) {
      float a[3] = {pos[0] + u(gen) * 4, 0, pos[2] + u(gen) * 4};
      float b[3] = {a[0] + u(gen) * 4, 0, a[2] + u(gen) * 4};
      if (i == 0 && round % 4 == 0) {  // one the walker touches
        a[0] = pos[0] - 1;
        a[2] = b[2] = pos[2] + 0.005f * u(gen);
        b[0] = pos[0] + 1;
      }
      detour.q->addSegment(a, b);
      ours.AddSegment(a, b);
    }
    ASSERT_EQ(ours.CircleCount(), detour.q->getObstacleCircleCount());
    ASSERT_EQ(ours.SegmentCount(), detour.q->getObstacleSegmentCount());
    float theirs[3], mine[3];
    int n1 = detour.q->sampleVelocityAdaptive(pos, 0.5f, vmax, vel, dvel, theirs, &p);
    int n2 = ours.SampleVelocityAdaptive(pos, 0.5f, vmax, vel, dvel, mine, p);
    if (n1 != n2 || std::memcmp(theirs, mine, sizeof mine) != 0) {
      if (++mismatches <= 5) {
        ADD_FAILURE() << "round " << round << ": " << n1 << " vs " << n2 << " candidates, ("
                      << theirs[0] << ", " << theirs[2] << ") vs (" << mine[0] << ", " << mine[2]
                      << ")";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NavAvoidanceTest, EvenRingsScoreEveryPointOfTheirPattern) {
  // Six divisions, one ring: the centre and six points, all inside the top speed.
  NavAvoidance ours;
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.adaptiveDivs = 6;
  p.adaptiveRings = 1;
  p.adaptiveDepth = 1;
  float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, dvel[3] = {1, 0, 0}, nvel[3];
  float at[3] = {3, 0, 0}, still[3] = {0, 0, 0};
  ours.AddCircle(at, 0.5f, still, still);
  EXPECT_EQ(ours.SampleVelocityAdaptive(pos, 0.5f, 3.5f, vel, dvel, nvel, p), 7);
  EXPECT_LE(nvel[0] * nvel[0] + nvel[2] * nvel[2], 3.5f * 3.5f + 0.01f);
}

}  // namespace
}  // namespace stk::test
