// The game's crowd beside Detour's own dtCrowd, on the same mesh with the same agents,
// targets and parameters: Level_1's mesh as the game builds it, and the synthetic town.
//
// Each run walks N agents for a fixed stretch of game time at 60 steps a second. Every agent
// has its own list of targets, each reachable from the one before (a path Detour finds in
// full); when it comes within 0.3 m of a target it is sent to the next one, so the crowd
// keeps walking. Both crowds get the same starts and the same lists, and are measured the
// same way, outside the timed step:
//   step_ms       mean wall time (steady clock) of one crowd step
//   stuck         agents that, on their way, stayed within 0.5 m of one spot for over 5 s
//   overlap_mm    mean depth of the overlaps between two agents, over every overlapping pair
//                 seen in a sample of steps (every step up to 100 agents, else every 15th)
//   nearest_missed share of the sampled agents with another in range whose nearest one was
//                 not in the neighbour list the crowd avoids and pushes against
//   arrived_share share of the agents that reached their first target within the run
//
// Both crowds do the same work an agent: a path to the target, steering straight to the
// next corner, velocity sampling against the six nearest neighbours and the nearby walls
// with the same sampling settings (Detour's medium; one refinement level fewer above 500
// agents, as the game's crowd does), and collision pushes. dtCrowd's optional extras that
// the game's crowd has no counterpart of (turn anticipation, path visibility and topology
// optimisation, separation) are off. All agents share one priority, since dtCrowd has none.
//
// BENCH_QUICK=1 in the environment shortens the runs (10 s of game time instead of 30 s).
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "LevelRun.h"
#include "SyntheticTown.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"

namespace stk {
namespace {

using bench::LevelRun;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kRadius = 0.5f;
constexpr float kHeight = 2.0f;
constexpr float kSpeed = 3.5f;
constexpr float kAcceleration = 8.0f;
constexpr float kArrive = 0.3f;           // within this of a target counts as there
constexpr float kStuckMove = 0.5f;        // staying within this of a spot...
constexpr float kStuckTime = 5.0f;        // ...for longer than this on the way is stuck
constexpr int kOverlapEvery = 15;         // steps between overlap samples above 100 agents
constexpr float kRange = kRadius * 8.0f;  // both crowds' neighbour range
constexpr int kLegs = 8;                  // targets an agent, used in turn
constexpr int kMaxPathPolys = 256;        // dtCrowd's longest path: longer legs are not chosen

double RunSeconds() {
  const char* quick = std::getenv("BENCH_QUICK");
  return quick && quick[0] == '1' ? 10.0 : 30.0;
}

struct Spot {
  float pos[3];
  dtPolyRef ref;
};

// The agents' starts and their targets, the same for both crowds.
struct Plan {
  std::vector<Spot> starts;
  std::vector<std::vector<Spot>> legs;  // legs[agent][k]
};

float Dist2D(const float* a, const float* b) {
  float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

// Random spots on the mesh inside the box, each leg reachable in full from the one before.
Plan MakePlan(const dtNavMesh* mesh, const float* lo, const float* hi, int agents, unsigned seed) {
  Plan plan;
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(mesh, 8192);
  dtQueryFilter filter;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> ux(lo[0], hi[0]), uz(lo[2], hi[2]);
  const float ext[3] = {1.0f, 8.0f, 1.0f};
  auto spot = [&] {
    for (;;) {
      float p[3] = {ux(rng), (lo[1] + hi[1]) * 0.5f, uz(rng)};
      Spot s{};
      query->findNearestPoly(p, ext, &filter, &s.ref, s.pos);
      if (s.ref && Dist2D(p, s.pos) < 0.25f) return s;
    }
  };
  std::vector<dtPolyRef> path(kMaxPathPolys);
  auto reachable = [&](const Spot& from, const Spot& to) {
    int n = 0;
    query->findPath(from.ref, to.ref, from.pos, to.pos, &filter, path.data(), &n, kMaxPathPolys);
    return n > 0 && n < kMaxPathPolys && path[n - 1] == to.ref && Dist2D(from.pos, to.pos) > 2.0f;
  };
  for (int i = 0; i < agents; ++i) {
    plan.starts.push_back(spot());
    std::vector<Spot> legs;
    Spot from = plan.starts.back();
    while (static_cast<int>(legs.size()) < kLegs) {
      Spot to = spot();
      for (int tries = 0; tries < 50 && !reachable(from, to); ++tries) to = spot();
      legs.push_back(to);
      from = to;
    }
    plan.legs.push_back(std::move(legs));
  }
  dtFreeNavMeshQuery(query);
  return plan;
}

// What both crowds answer, so one loop measures either.
class CrowdUnderTest {
 public:
  virtual ~CrowdUnderTest() = default;
  virtual void Add(const Spot& start) = 0;
  virtual void Send(int agent, const Spot& target) = 0;
  virtual void Step(float dt) = 0;
  virtual const float* Position(int agent) = 0;
  // Whether other is among the neighbours the crowd found for agent (those it avoids and
  // is pushed by).
  virtual bool Knows(int agent, int other) = 0;
};

class OurCrowd : public CrowdUnderTest {
 public:
  // On one thread, as dtCrowd steps: the two are compared step for step (the game's frame
  // lets a big crowd spread its step over threads, which framebench measures).
  explicit OurCrowd(const dtNavMesh* mesh) {
    crowd_.SetThreads(1);
    crowd_.SetMesh(mesh);
  }
  void Add(const Spot& start) override {
    NavAgentParams p;
    p.radius = kRadius;
    p.height = kHeight;
    p.speed = kSpeed;
    p.acceleration = kAcceleration;
    p.priority = 50;
    ids_.push_back(crowd_.AddAgent(p, {start.pos[0], start.pos[1], start.pos[2]}));
  }
  void Send(int agent, const Spot& t) override {
    crowd_.RequestMove(ids_[static_cast<std::size_t>(agent)], {t.pos[0], t.pos[1], t.pos[2]});
  }
  void Step(float dt) override { crowd_.Update(dt); }
  const float* Position(int agent) override {
    return crowd_.Agent(ids_[static_cast<std::size_t>(agent)])->pos;
  }
  bool Knows(int agent, int other) override {
    const NavCrowdAgent* ag = crowd_.Agent(ids_[static_cast<std::size_t>(agent)]);
    for (int k = 0; k < ag->nneighbours; ++k) {
      if (ag->neighbours[k] == ids_[static_cast<std::size_t>(other)]) return true;
    }
    return false;
  }

 private:
  NavCrowd crowd_;
  std::vector<int> ids_;
};

class DetourCrowd : public CrowdUnderTest {
 public:
  DetourCrowd(const dtNavMesh* mesh, int agents) : crowd_(dtAllocCrowd()) {
    // dtCrowd only reads the mesh; its interface asks for a pointer it could write through.
    crowd_->init(agents, kRadius, const_cast<dtNavMesh*>(mesh));
    // The sampling settings the game's crowd uses at this size.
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
    p.adaptiveDepth = agents > 500 ? 1 : 2;
    crowd_->setObstacleAvoidanceParams(0, &p);
  }
  ~DetourCrowd() override { dtFreeCrowd(crowd_); }
  void Add(const Spot& start) override {
    dtCrowdAgentParams p{};
    p.radius = kRadius;
    p.height = kHeight;
    p.maxAcceleration = kAcceleration;
    p.maxSpeed = kSpeed;
    p.collisionQueryRange = kRange;
    p.pathOptimizationRange = kRadius * 30.0f;
    p.separationWeight = 0;
    p.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    idx_.push_back(crowd_->addAgent(start.pos, &p));
  }
  void Send(int agent, const Spot& t) override {
    crowd_->requestMoveTarget(idx_[static_cast<std::size_t>(agent)], t.ref, t.pos);
  }
  void Step(float dt) override { crowd_->update(dt, nullptr); }
  const float* Position(int agent) override {
    return crowd_->getAgent(idx_[static_cast<std::size_t>(agent)])->npos;
  }
  bool Knows(int agent, int other) override {
    const dtCrowdAgent* ag = crowd_->getAgent(idx_[static_cast<std::size_t>(agent)]);
    for (int k = 0; k < ag->nneis; ++k) {
      if (ag->neis[k].idx == idx_[static_cast<std::size_t>(other)]) return true;
    }
    return false;
  }
  bool AllAdded() const {
    for (int i : idx_) {
      if (i < 0) return false;
    }
    return true;
  }

 private:
  dtCrowd* crowd_;
  std::vector<int> idx_;
};

void RunCrowd(benchmark::State& state, CrowdUnderTest& crowd, const Plan& plan) {
  const int n = static_cast<int>(plan.starts.size());
  for (int i = 0; i < n; ++i) crowd.Add(plan.starts[static_cast<std::size_t>(i)]);
  std::vector<int> leg(static_cast<std::size_t>(n), 0);
  std::vector<float> anchorX(static_cast<std::size_t>(n)), anchorZ(static_cast<std::size_t>(n));
  std::vector<double> anchorT(static_cast<std::size_t>(n), 0);
  std::vector<char> stuck(static_cast<std::size_t>(n), 0),
      firstDone(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    auto u = static_cast<std::size_t>(i);
    crowd.Send(i, plan.legs[u][0]);
    anchorX[u] = plan.starts[u].pos[0];
    anchorZ[u] = plan.starts[u].pos[2];
  }
  const int steps = static_cast<int>(RunSeconds() * 60.0 + 0.5);
  double stepSeconds = 0;
  double overlapSum = 0;
  long overlapPairs = 0;
  int stuckCount = 0, firstArrived = 0;
  std::vector<float> px(static_cast<std::size_t>(n)), pz(static_cast<std::size_t>(n));
  // Each sampled agent's nearest other agent in range, and how often the crowd's own
  // neighbour list left it out.
  std::vector<int> nearest(static_cast<std::size_t>(n));
  std::vector<float> nearestD2(static_cast<std::size_t>(n));
  long withNeighbour = 0, nearestMissed = 0;
  const int every = n <= 100 ? 1 : kOverlapEvery;
  int samples = 0;
  for (int s = 0; s < steps; ++s) {
    auto t0 = std::chrono::steady_clock::now();
    crowd.Step(kStep);
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double now = (s + 1) * static_cast<double>(kStep);
    for (int i = 0; i < n; ++i) {
      auto u = static_cast<std::size_t>(i);
      const float* p = crowd.Position(i);
      px[u] = p[0];
      pz[u] = p[2];
      const Spot& target = plan.legs[u][static_cast<std::size_t>(leg[u] % kLegs)];
      if (Dist2D(p, target.pos) < kArrive) {
        if (leg[u] == 0) {
          firstDone[u] = 1;
          ++firstArrived;
        }
        ++leg[u];
        crowd.Send(i, plan.legs[u][static_cast<std::size_t>(leg[u] % kLegs)]);
        anchorX[u] = p[0];
        anchorZ[u] = p[2];
        anchorT[u] = now;
        continue;
      }
      float dx = p[0] - anchorX[u], dz = p[2] - anchorZ[u];
      if (dx * dx + dz * dz > kStuckMove * kStuckMove) {
        anchorX[u] = p[0];
        anchorZ[u] = p[2];
        anchorT[u] = now;
      } else if (!stuck[u] && now - anchorT[u] > kStuckTime) {
        stuck[u] = 1;
        ++stuckCount;
      }
    }
    if (s % every == 0) {
      ++samples;
      const float reach = 2 * kRadius;
      std::fill(nearest.begin(), nearest.end(), -1);
      std::fill(nearestD2.begin(), nearestD2.end(), kRange * kRange);
      for (int i = 0; i < n; ++i) {
        auto u = static_cast<std::size_t>(i);
        for (int j = i + 1; j < n; ++j) {
          auto v = static_cast<std::size_t>(j);
          float dx = px[u] - px[v], dz = pz[u] - pz[v];
          float d2 = dx * dx + dz * dz;
          if (d2 < nearestD2[u]) {
            nearestD2[u] = d2;
            nearest[u] = j;
          }
          if (d2 < nearestD2[v]) {
            nearestD2[v] = d2;
            nearest[v] = i;
          }
          if (d2 >= reach * reach) continue;
          overlapSum += reach - std::sqrt(d2);
          ++overlapPairs;
        }
      }
      for (int i = 0; i < n; ++i) {
        int j = nearest[static_cast<std::size_t>(i)];
        if (j < 0) continue;
        ++withNeighbour;
        if (!crowd.Knows(i, j)) ++nearestMissed;
      }
    }
  }
  int legsDone = 0;
  for (int l : leg) legsDone += l;
  state.SetIterationTime(stepSeconds / steps);
  state.counters["agents"] = n;
  state.counters["step_ms"] = stepSeconds / steps * 1e3;
  state.counters["stuck"] = stuckCount;
  state.counters["overlap_mm"] =
      overlapPairs ? overlapSum / static_cast<double>(overlapPairs) * 1e3 : 0;
  state.counters["overlap_pairs"] = static_cast<double>(overlapPairs) / samples;
  state.counters["nearest_missed"] =
      withNeighbour ? static_cast<double>(nearestMissed) / static_cast<double>(withNeighbour) : 0;
  state.counters["arrived_share"] = static_cast<double>(firstArrived) / n;
  state.counters["legs_done"] = legsDone;
  state.counters["run_s"] = RunSeconds();
}

void Compare(benchmark::State& state, const dtNavMesh* mesh, const Plan& plan, bool ours) {
  const int n = static_cast<int>(plan.starts.size());
  for (auto _ : state) {
    if (ours) {
      OurCrowd crowd(mesh);
      RunCrowd(state, crowd, plan);
    } else {
      DetourCrowd crowd(mesh, n);
      RunCrowd(state, crowd, plan);
      if (!crowd.AllAdded()) state.SkipWithError("dtCrowd refused an agent");
    }
  }
}

void BM_CrowdTown(benchmark::State& state) {
  NavMeshBuilder builder;
  std::string error;
  NavMeshPtr mesh = builder.Build(bench::SyntheticTown(), error);
  if (!mesh) {
    state.SkipWithError(error.c_str());
    return;
  }
  const float lo[3] = {-38, -1, -38}, hi[3] = {38, 1, 38};
  Plan plan = MakePlan(mesh.get(), lo, hi, static_cast<int>(state.range(1)), 17);
  Compare(state, mesh.get(), plan, state.range(0) == 0);
}

void BM_CrowdLevel1(benchmark::State& state) {
  LevelRun run;
  std::string error;
  if (!run.Start(25, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  NavWorld& world = NavWorld::Get();
  NavSurface* surface = LevelRun::Game()->navigationSurface;
  if (!world.HasMesh() || !surface || surface->LastInput().walkable.empty()) {
    state.SkipWithError("Level_1 has no navigation mesh");
    return;
  }
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (const auto& box : surface->LastInput().walkable) {
    for (const glm::vec3& p : box) {
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
      }
    }
  }
  Plan plan = MakePlan(world.Mesh(), lo, hi, static_cast<int>(state.range(1)), 17);
  Compare(state, world.Mesh(), plan, state.range(0) == 0);
}

// Arguments: crowd (0 the game's, 1 dtCrowd), agents. 100 and 500 on the town fill in the
// plot of cost against agents.
void Sizes(benchmark::internal::Benchmark* b, bool plotPoints) {
  for (int n : {25, 100, 500, 1000, 2000}) {
    if (!plotPoints && (n == 100 || n == 500)) continue;
    for (int crowd : {0, 1}) b->Args({crowd, n});
  }
  b->ArgNames({"detour", "agents"})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CrowdLevel1)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, false); });
BENCHMARK(BM_CrowdTown)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, true); });

}  // namespace
}  // namespace stk
