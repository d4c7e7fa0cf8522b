// Navigation on the shipped first town: the mesh rebuild a stage-up runs inside its frame,
// and a thousand path requests answered in one frame on that mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

#include "LevelRun.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"

namespace stk {
namespace {

using bench::LevelRun;

// What a finished construction does: gather the colliders, build, hand the mesh to the
// crowd (every agent is placed again and re-plans).
void BM_Level1NavRebuild(benchmark::State& state) {
  LevelRun run;
  std::string error;
  if (!run.Start(25, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  LevelRun::Seconds(1);
  GameScript* game = LevelRun::Game();
  for (auto _ : state) game->UpdateNavigation();
  NavSurface* surface = game->navigationSurface;
  if (surface) {
    state.counters["obstacles"] = static_cast<double>(surface->LastInput().obstacles.size());
  }
  state.counters["polys"] = NavWorld::Get().Builder().LastPolyCount();
}
BENCHMARK(BM_Level1NavRebuild)->Unit(benchmark::kMillisecond);

// 1,000 agents on the town's mesh ask for a path in the same frame (a wave starting).
void BM_Level1PathRequests1000(benchmark::State& state) {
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
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const auto& box : surface->LastInput().walkable) {
    for (const glm::vec3& p : box) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  std::mt19937 rng(13);
  std::uniform_real_distribution<float> dx(lo.x, hi.x), dz(lo.z, hi.z);
  auto spot = [&] {
    glm::vec3 p(dx(rng), hi.y, dz(rng)), on;
    return world.SamplePosition(p, 10, on) ? on : p;
  };
  NavCrowd crowd;
  crowd.SetMesh(world.Mesh());
  std::vector<int> ids;
  std::vector<glm::vec3> targets;
  for (int i = 0; i < 1000; ++i) {
    ids.push_back(crowd.AddAgent({}, spot()));
    targets.push_back(spot());
  }
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i)
      crowd.RequestMove(ids[static_cast<std::size_t>(i)], targets[static_cast<std::size_t>(i)]);
    crowd.Update(0);  // plans, moves nothing
  }
}
BENCHMARK(BM_Level1PathRequests1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stk
