// Navigation: rebuilding a town-sized mesh, moving crowds, planning many paths at once.
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <random>

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"

namespace stk {
namespace {

NavBuildInput::Box MakeBox(glm::vec3 centre, glm::vec3 size, float yawDegrees) {
  glm::quat r = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  NavBuildInput::Box box;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 h((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    box[i] = centre + r * (h * size);
  }
  return box;
}

// 80 x 80 m of ground and 40 buildings, walls and fences of assorted sizes, some turned.
NavBuildInput Town() {
  NavBuildInput in;
  in.walkable.push_back(MakeBox({0, -0.05f, 0}, {80, 0.1f, 80}, 0));
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> size(2, 8), yaw(0, 90);
  for (int i = 0; i < 40; ++i) {
    float x = -32 + (i % 7) * 10.5f, z = -32 + (i / 7) * 11.0f;
    glm::vec3 s(size(rng), 3, size(rng));
    in.obstacles.push_back(MakeBox({x, 1.5f, z}, s, i % 3 == 0 ? yaw(rng) : 0));
  }
  return in;
}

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
