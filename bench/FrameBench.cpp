// One frame of the shipped first town without drawing, in the middle of a wave: at the
// scene's own scale, and with many citizens against as many zombies to show how the cost
// grows. Setting up and walking the zombies to the walls are not timed; each measured
// iteration is one whole engine frame (input, fixed steps, handlers, routines, crowd).
#include <benchmark/benchmark.h>

#include <string>

#include "LevelRun.h"
#include "buildings/ICitizenManager.h"

namespace stk {
namespace {

using bench::LevelRun;

int CitizenCount() {
  ICitizenManager* citizens = LevelRun::Game() ? LevelRun::Game()->Citizens() : nullptr;
  return citizens ? static_cast<int>(citizens->AllWorkers().size()) : 0;
}

// citizens < 0: the citizen pool's own size; zombies < 0: the scene's wave size.
void RunWave(benchmark::State& state, int citizens, int zombies, double warmUpSeconds) {
  LevelRun run;
  std::string error;
  if (!run.Start(citizens < 0 ? 25 : citizens, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  LevelRun::Seconds(1);  // the citizens brought back spread out
  int wave = zombies < 0 ? LevelRun::Game()->largeWaveCount : zombies;
  if (LevelRun::StartWave(wave) == 0) {
    state.SkipWithError("no wave came");
    return;
  }
  LevelRun::Seconds(warmUpSeconds);
  state.counters["zombies_start"] = LevelRun::ActiveEnemies();
  for (auto _ : state) LevelRun::Frame();
  state.counters["citizens"] = CitizenCount();
  state.counters["zombies"] = LevelRun::ActiveEnemies();
}

// The town as it ships: the citizen pool's 25 and the wave the scene sends, measured over
// the 10 s from the zombies reaching the walls (such a wave is over in about 25 s).
void BM_FrameLevel1Wave(benchmark::State& state) { RunWave(state, -1, -1, 8); }
BENCHMARK(BM_FrameLevel1Wave)->Unit(benchmark::kMicrosecond)->Iterations(600);

// No wave: the day cycle, the citizens' walks and needs.
void BM_FrameLevel1Peace(benchmark::State& state) {
  LevelRun run;
  std::string error;
  if (!run.Start(25, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  LevelRun::Seconds(5);
  for (auto _ : state) LevelRun::Frame();
  state.counters["citizens"] = CitizenCount();
}
BENCHMARK(BM_FrameLevel1Peace)->Unit(benchmark::kMicrosecond)->Iterations(600);

// N citizens against N zombies, 12 s into the wave when the first walls fall and the
// fighting starts (3 s at 10,000, where getting there alone would take minutes).
void BM_FrameCrowdWave(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  RunWave(state, n, n, n >= 10000 ? 3 : 12);
}
BENCHMARK(BM_FrameCrowdWave)->Unit(benchmark::kMillisecond)->Arg(100)->Iterations(300);
BENCHMARK(BM_FrameCrowdWave)->Unit(benchmark::kMillisecond)->Arg(1000)->Iterations(120);
BENCHMARK(BM_FrameCrowdWave)->Unit(benchmark::kMillisecond)->Arg(10000)->Iterations(10);

}  // namespace
}  // namespace stk
