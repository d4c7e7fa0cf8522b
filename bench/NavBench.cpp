// Navigation: rebuilding a town-sized mesh, moving crowds, planning many paths at once.
#include <benchmark/benchmark.h>

#include <random>

#include "SyntheticTown.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"

namespace stk {
namespace {

NavBuildInput Town() { return bench::SyntheticTown(); }

void BM_RebuildTownMesh(benchmark::State& state) {
  NavBuildInput in = Town();
  in.cellSize = static_cast<float>(state.range(0)) / 100.0f;
  NavMeshBuilder builder;
  std::string error;
  for (auto _ : state) {
    NavMeshPtr mesh = builder.Build(in, error);
    benchmark::DoNotOptimize(mesh.get());
  }
  state.counters["polys"] = builder.LastPolyCount();
}
BENCHMARK(BM_RebuildTownMesh)->Arg(20)->Arg(25)->Arg(30)->Unit(benchmark::kMillisecond);

glm::vec3 RandomSpot(std::mt19937& rng) {
  std::uniform_real_distribution<float> d(-38, 38);
  return {d(rng), 0, d(rng)};
}

// Agents spread over the town, each walking to a new random spot when it arrives.
void BM_CrowdUpdate(benchmark::State& state) {
  NavMeshBuilder builder;
  std::string error;
  NavMeshPtr mesh = builder.Build(Town(), error);
  NavCrowd crowd;
  crowd.SetMesh(mesh.get());
  std::mt19937 rng(11);
  std::vector<int> ids;
  for (int i = 0; i < state.range(0); ++i) {
    NavAgentParams p;
    p.priority = i % 100;
    ids.push_back(crowd.AddAgent(p, RandomSpot(rng)));
    crowd.RequestMove(ids.back(), RandomSpot(rng));
  }
  crowd.Update(1.0f / 60.0f);
  for (auto _ : state) {
    crowd.Update(1.0f / 60.0f);
    state.PauseTiming();
    for (int id : ids) {
      const NavCrowdAgent* ag = crowd.Agent(id);
      if (ag->hasTarget && ag->remaining == 0) crowd.RequestMove(id, RandomSpot(rng));
    }
    state.ResumeTiming();
  }
}
// A town's worth of walkers (the first town's citizen pool is 25).
BENCHMARK(BM_CrowdUpdate)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Every agent asks for a path in the same frame (a wave starting).
void BM_PathRequests1000(benchmark::State& state) {
  NavMeshBuilder builder;
  std::string error;
  NavMeshPtr mesh = builder.Build(Town(), error);
  NavCrowd crowd;
  crowd.SetMesh(mesh.get());
  std::mt19937 rng(13);
  std::vector<int> ids;
  for (int i = 0; i < 1000; ++i) ids.push_back(crowd.AddAgent({}, RandomSpot(rng)));
  std::vector<glm::vec3> targets;
  for (int i = 0; i < 1000; ++i) targets.push_back(RandomSpot(rng));
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) crowd.RequestMove(ids[i], targets[i]);
    crowd.Update(0);  // plans, moves nothing
  }
}
BENCHMARK(BM_PathRequests1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stk
