// Resuming routines that wait one frame, against a loop of virtual calls doing the same work.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {
namespace {

class Ticker : public Component {
  STK_COMPONENT(Ticker)
 public:
  static void Reflect(TypeBuilder<Ticker>&) {}
  Routine C_Tick(int* counter) {
    while (true) {
      ++*counter;
      co_await NextFrame();
    }
  }
  Routine C_Once() { co_await NextFrame(); }
};
STK_REGISTER_COMPONENT(Ticker)

struct Work {
  virtual ~Work() = default;
  virtual void Tick(int* counter) = 0;
};
struct CountWork : Work {
  void Tick(int* counter) override { ++*counter; }
};

void BM_ResumeRoutines(benchmark::State& state) {
  Log::SetStderr(false);
  Engine::Reset();
  Scene* scene = Engine::Get().Scenes().AddScene(std::make_unique<Scene>("Bench"));
  auto* t = scene->CreateObject("T")->AddComponent<Ticker>();
  int counter = 0;
  for (int i = 0; i < state.range(0); ++i) t->StartRoutine(t->C_Tick(&counter));
  auto& scheduler = Engine::Get().GetScheduler();
  std::int64_t frame = 1;
  for (auto _ : state) {
    Engine::Get().GetTime().frameCount = ++frame;
    scheduler.RunFrame(frame, 0, 0);
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(BM_ResumeRoutines)->Arg(1000)->Arg(100000);

void BM_VirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<Work>> work;
  for (int i = 0; i < state.range(0); ++i) work.push_back(std::make_unique<CountWork>());
  int counter = 0;
  for (auto _ : state) {
    for (auto& w : work) {
      Work* p = w.get();
      benchmark::DoNotOptimize(p);  // keeps the call virtual
      p->Tick(&counter);
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VirtualCalls)->Arg(1000)->Arg(100000);

void BM_StartStopRoutine(benchmark::State& state) {
  Log::SetStderr(false);
  Engine::Reset();
  Scene* scene = Engine::Get().Scenes().AddScene(std::make_unique<Scene>("Bench"));
  auto* t = scene->CreateObject("T")->AddComponent<Ticker>();
  for (auto _ : state) {
    RoutineHandle h = t->StartRoutine(t->C_Once());
    h.Stop();
  }
  Engine::Reset();
}
BENCHMARK(BM_StartStopRoutine);

}  // namespace
}  // namespace stk
