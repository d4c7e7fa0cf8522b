// The crowd on its own, small and big: above a few hundred agents it takes cheaper steps
// (avoidance and neighbour searches for half of the agents a step), and the rules of the
// small crowd must hold there too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"

namespace stk::test {
namespace {

constexpr float kStep = 1.0f / 60.0f;

NavBuildInput::Box Slab(glm::vec3 centre, glm::vec3 size) {
  NavBuildInput::Box box;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 h((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    box[i] = centre + h * size;
  }
  return box;
}

float Flat(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

// 100 x 40 m of open ground. `idle` agents stand in a block at the far end (x 20 to 48),
// well out of reach of whatever the test does near x = 0, only to make the crowd big.
class NavCrowdTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    NavBuildInput in;
    in.walkable.push_back(Slab({0, -0.05f, 0}, {100, 0.1f, 40}));
    std::string error;
    mesh_ = builder_.Build(in, error);
    ASSERT_TRUE(mesh_) << error;
    crowd_.SetMesh(mesh_.get());
    for (int i = 0; i < GetParam(); ++i) {
      crowd_.AddAgent({}, {20.0f + static_cast<float>(i % 20) * 1.4f, 0,
                           -18.0f + static_cast<float>(i / 20) * 1.2f});
    }
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) crowd_.Update(kStep);
  }
  const float* Pos(int id) { return crowd_.Agent(id)->pos; }

  NavMeshBuilder builder_;
  NavMeshPtr mesh_;
  NavCrowd crowd_;
};

// A small crowd, and one past the size where the cheaper steps begin.
INSTANTIATE_TEST_SUITE_P(Sizes, NavCrowdTest, ::testing::Values(0, 700),
                         [](const auto& info) { return "Idle" + std::to_string(info.param); });

TEST_P(NavCrowdTest, TheMoreImportantOfTwoCrossingKeepsItsLine) {
  NavAgentParams boss, minion;
  boss.speed = minion.speed = 3;
  boss.priority = 10;
  minion.priority = 90;
  int b = crowd_.AddAgent(boss, {-8, 0, 0});
  int m = crowd_.AddAgent(minion, {8, 0, 0.05f});
  ASSERT_TRUE(crowd_.RequestMove(b, {8, 0, 0}));
  ASSERT_TRUE(crowd_.RequestMove(m, {-8, 0, 0.05f}));
  float bossOff = 0, minionOff = 0, closest = 100;
  for (int i = 0; i < 15 * 60; ++i) {
    Steps(1);
    bossOff = std::max(bossOff, std::fabs(Pos(b)[2]));
    minionOff = std::max(minionOff, std::fabs(Pos(m)[2] - 0.05f));
    closest = std::min(closest, Flat(Pos(b), Pos(m)));
  }
  EXPECT_LT(bossOff, 0.15f);
  EXPECT_GT(minionOff, 0.5f);
  EXPECT_GT(closest, 0.8f);
  EXPECT_EQ(crowd_.Agent(b)->remaining, 0.0f);
  EXPECT_EQ(crowd_.Agent(m)->remaining, 0.0f);
}

// Walkers through a throng: everyone still arrives, and nobody ends inside another.
TEST_P(NavCrowdTest, WalkersThroughAThrongAllArriveWithoutOverlapping) {
  std::vector<int> ids;
  for (int i = 0; i < 30; ++i) {
    float z = -9.1f + static_cast<float>(i % 15) * 1.3f;
    bool east = i < 15;
    ids.push_back(crowd_.AddAgent({}, {east ? -10.0f : 10.0f, 0, z}));
    crowd_.RequestMove(ids.back(), {east ? 10.0f : -10.0f, 0, -z});
  }
  Steps(25 * 60);
  for (int id : ids) {
    EXPECT_EQ(crowd_.Agent(id)->remaining, 0.0f) << id;
    for (int other : ids) {
      if (other != id) {
        EXPECT_GT(Flat(Pos(id), Pos(other)), 0.6f) << id << " " << other;
      }
    }
  }
}

// A neighbour found a step ago may have left the crowd since: it must push no more.
TEST_P(NavCrowdTest, AnAgentThatLeftPushesNoMore) {
  int a = crowd_.AddAgent({}, {0, 0, 0});
  int b = crowd_.AddAgent({}, {0.3f, 0, 0});
  Steps(2);
  ASSERT_GT(Flat(Pos(a), Pos(b)), 0.3f);  // they began to part
  crowd_.RemoveAgent(b);
  float held[3] = {Pos(a)[0], Pos(a)[1], Pos(a)[2]};
  for (int i = 0; i < 4; ++i) {
    Steps(1);
    EXPECT_EQ(Pos(a)[0], held[0]);
    EXPECT_EQ(Pos(a)[2], held[2]);
  }
}

// An agent walking straight on keeps the corners it found; wherever it is, they must be the
// ones a fresh search finds, around a block and past its corners, with and without another
// walker crossing its way.
TEST(NavCrowdCornersTest, KeptCornersAreTheOnesFoundAfresh) {
  NavBuildInput in;
  in.walkable.push_back(Slab({0, -0.05f, 0}, {40, 0.1f, 40}));
  in.obstacles.push_back(Slab({0, 1, 0}, {4, 2, 4}));
  in.obstacles.push_back(Slab({6, 1, 5}, {2, 2, 6}));
  NavMeshBuilder builder;
  std::string error;
  NavMeshPtr mesh = builder.Build(in, error);
  ASSERT_TRUE(mesh) << error;
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  ASSERT_TRUE(dtStatusSucceed(query->init(mesh.get(), 2048)));
  dtQueryFilter filter;
  for (bool crossing : {false, true}) {
    NavCrowd crowd;
    crowd.SetMesh(mesh.get());
    int id = crowd.AddAgent({}, {-8, 0, -0.5f});
    ASSERT_TRUE(crowd.RequestMove(id, {12, 0, 3}));
    if (crossing) {
      int other = crowd.AddAgent({}, {-3, 0, -6});
      crowd.RequestMove(other, {-3, 0, 6});
    }
    int checked = 0;
    for (int step = 0; step < 20 * 60; ++step) {
      crowd.Update(kStep);
      NavCrowdAgent& ag = *crowd.Agent(id);
      if (ag.hasTarget && ag.remaining == 0) break;  // arrived
      if (!ag.hasTarget || ag.ncorners == 0) continue;
      float corners[NavCrowdAgent::kMaxCorners * 3];
      unsigned char flags[NavCrowdAgent::kMaxCorners];
      dtPolyRef polys[NavCrowdAgent::kMaxCorners];
      int n = ag.corridor->findCorners(corners, flags, polys, NavCrowdAgent::kMaxCorners, query,
                                       &filter);
      ASSERT_GT(n, 0) << step;
      float fresh = 0;
      const float* prev = ag.pos;
      for (int i = 0; i < n; ++i) {
        fresh += dtVdist(prev, &corners[i * 3]);
        prev = &corners[i * 3];
      }
      if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) fresh += dtVdist(prev, ag.target);
      EXPECT_LT(Flat(&ag.corners[0], &corners[0]), 0.05f) << "step " << step;
      EXPECT_NEAR(ag.remaining, fresh < 0.01f ? 0.0f : fresh, 0.05f) << "step " << step;
      ++checked;
    }
    EXPECT_GT(checked, 200);
    EXPECT_EQ(crowd.Agent(id)->remaining, 0.0f) << "crossing " << crossing;
    EXPECT_LT(Flat(crowd.Agent(id)->pos, crowd.Agent(id)->target), 0.05f);
  }
  dtFreeNavMeshQuery(query);
}

// The height an agent is given where it walks is Detour's height of the ground there: on a
// flat slab, up a ramp and on a raised flat top, and its corridor stands where it does.
TEST(NavCrowdSurfaceTest, WalkersStandAtTheGroundsHeight) {
  NavBuildInput in;
  in.walkable.push_back(Slab({-6, -0.05f, 0}, {12, 0.1f, 8}));
  // A ramp (a slab tilted about z) from y 0 at x 0 to y 1.2 at x 6, then a flat top at 1.2.
  const float tilt = std::atan2(1.2f, 6.0f);
  NavBuildInput::Box ramp = Slab({0, -0.05f, 0}, {std::hypot(6.0f, 1.2f), 0.1f, 8});
  for (glm::vec3& corner : ramp) {
    float x = corner.x, y = corner.y;
    corner.x = 3 + x * std::cos(tilt) - y * std::sin(tilt);
    corner.y = 0.6f + x * std::sin(tilt) + y * std::cos(tilt);
  }
  in.walkable.push_back(ramp);
  in.walkable.push_back(Slab({9, 1.15f, 0}, {6, 0.1f, 8}));
  NavMeshBuilder builder;
  std::string error;
  NavMeshPtr mesh = builder.Build(in, error);
  ASSERT_TRUE(mesh) << error;
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  ASSERT_TRUE(dtStatusSucceed(query->init(mesh.get(), 2048)));
  NavCrowd crowd;
  crowd.SetMesh(mesh.get());
  int id = crowd.AddAgent({}, {-10, 0, 0.3f});
  ASSERT_TRUE(crowd.RequestMove(id, {10.5f, 1.2f, -0.4f}));
  float highest = -1;
  int steps = 0, checked = 0;
  for (; steps < 20 * 60; ++steps) {
    crowd.Update(kStep);
    const NavCrowdAgent& ag = *crowd.Agent(id);
    ASSERT_TRUE(ag.onMesh);
    ASSERT_EQ(std::memcmp(ag.pos, ag.corridor->getPos(), sizeof ag.pos), 0) << "step " << steps;
    // Exactly on a polygon's edge (where the walk was held by a wall) Detour finds no height.
    float h = -100;
    if (dtStatusSucceed(query->getPolyHeight(ag.corridor->getFirstPoly(), ag.pos, &h))) {
      ASSERT_EQ(ag.pos[1], h) << "step " << steps;
      ++checked;
    }
    highest = std::max(highest, ag.pos[1]);
    if (ag.hasTarget && ag.remaining == 0) break;
  }
  EXPECT_LT(steps, 20 * 60) << "it did not arrive";
  EXPECT_GT(checked, steps * 3 / 4);
  EXPECT_GT(highest, 1.0f);
  dtFreeNavMeshQuery(query);
}

// A big crowd's step spread over threads must give what one thread gives, to the bit: a
// throng crossing between blocks, of mixed priorities and sizes, agents leaving, arriving
// and being moved by other code on the way, on two, three and five threads.
TEST(NavCrowdThreadsTest, ThreadedStepsAreTheSameAsOneThreads) {
  NavBuildInput in;
  in.walkable.push_back(Slab({0, -0.05f, 0}, {60, 0.1f, 40}));
  in.obstacles.push_back(Slab({0, 1, 0}, {4, 2, 12}));
  in.obstacles.push_back(Slab({12, 1, 6}, {3, 2, 8}));
  NavMeshBuilder builder;
  std::string error;
  NavMeshPtr mesh = builder.Build(in, error);
  ASSERT_TRUE(mesh) << error;
  struct Run {
    NavCrowd crowd;
    std::vector<int> ids;
  };
  // The crowd as the throng starts: positions in rows, every other one across.
  auto start = [&](Run& run, int threads) {
    run.crowd.SetThreads(threads);
    run.crowd.SetMesh(mesh.get());
    for (int i = 0; i < 600; ++i) {
      NavAgentParams p;
      p.priority = 40 + i % 3 * 10;
      p.radius = i % 5 == 0 ? 0.6f : 0.4f;
      p.speed = 2.5f + static_cast<float>(i % 4) * 0.5f;
      float x = -26.0f + static_cast<float>(i % 30) * 1.1f;
      float z = -17.0f + static_cast<float>(i / 30) * 1.0f;
      run.ids.push_back(run.crowd.AddAgent(p, {x, 0, z}));
      // Half go across the blocks, half along them, into each other.
      glm::vec3 to = i % 2 ? glm::vec3(-x, 0, z * 0.3f) : glm::vec3(x * 0.2f, 0, -z);
      run.crowd.RequestMove(run.ids.back(), to);
    }
  };
  auto same = [](const NavCrowdAgent& a, const NavCrowdAgent& b) {
    return std::memcmp(a.pos, b.pos, sizeof a.pos) == 0 &&
           std::memcmp(a.vel, b.vel, sizeof a.vel) == 0 &&
           std::memcmp(a.nvel, b.nvel, sizeof a.nvel) == 0 && a.ncorners == b.ncorners &&
           std::memcmp(a.corners, b.corners, sizeof a.corners) == 0 && a.remaining == b.remaining &&
           a.nneighbours == b.nneighbours &&
           std::memcmp(a.neighbours, b.neighbours, sizeof a.neighbours) == 0;
  };
  Run one;
  start(one, 1);
  std::vector<std::unique_ptr<Run>> others;
  for (int threads : {2, 3, 5}) {
    others.push_back(std::make_unique<Run>());
    start(*others.back(), threads);
  }
  int compared = 0;
  for (int step = 0; step < 8 * 60; ++step) {
    auto disturb = [&](Run& run) {
      if (step == 90) {
        for (int i = 0; i < 600; i += 7)
          run.crowd.RemoveAgent(run.ids[static_cast<std::size_t>(i)]);
      }
      if (step == 150) {
        for (int i = 0; i < 40; ++i) {
          int id = run.crowd.AddAgent({}, {20.0f, 0, -10.0f + static_cast<float>(i) * 0.5f});
          run.crowd.RequestMove(id, {-20, 0, 0});
        }
        run.crowd.Teleport(run.ids[1], {-15, 0, 15});
      }
    };
    disturb(one);
    one.crowd.Update(kStep);
    for (auto& run : others) {
      disturb(*run);
      run->crowd.Update(kStep);
      ASSERT_EQ(run->crowd.Threads(), run == others.front() ? 2 : run == others.back() ? 5 : 3);
    }
    if (step % 20 != 0) continue;
    for (int id = 0; id < 640; ++id) {
      const NavCrowdAgent* a = one.crowd.Agent(id);
      for (auto& run : others) {
        const NavCrowdAgent* b = run->crowd.Agent(id);
        ASSERT_EQ(a == nullptr, b == nullptr) << "step " << step << " agent " << id;
        if (!a) continue;
        ASSERT_TRUE(same(*a, *b)) << "step " << step << " agent " << id << " on "
                                  << run->crowd.Threads() << " threads";
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 3 * 500 * 20);
  // They walked, and pushed each other apart in the throng.
  int moved = 0;
  for (int id : one.ids) {
    const NavCrowdAgent* a = one.crowd.Agent(id);
    if (a && a->remaining > 0 && std::hypot(a->vel[0], a->vel[2]) > 0.5f) ++moved;
  }
  EXPECT_GT(moved, 50);
}

}  // namespace
}  // namespace stk::test
