// Resuming routines that wait one frame, against a loop of virtual calls doing the same work,
// and the heap allocations of starting and stopping a routine.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"

// Every heap allocation of the program is counted, so a benchmark can report how many its
// loop made.
namespace {
std::atomic<long long> g_allocations{0};
}
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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

// The classic alternative to a routine: one object per item with its own state, updated
// once a frame through a virtual call. Several kinds mixed in a random order so that the
// call is not one perfectly predicted target, each allocated on its own as coroutine
// frames are.
struct Work {
  virtual ~Work() = default;
  virtual void Tick(int* counter) = 0;
  int steps = 0;
};
struct WalkWork : Work {
  void Tick(int* counter) override {
    ++*counter;
    ++steps;
  }
};
struct EatWork : Work {
  void Tick(int* counter) override {
    ++*counter;
    steps += 2;
  }
};
struct SleepWork : Work {
  void Tick(int* counter) override {
    ++*counter;
    steps += 3;
  }
};
struct WorkWork : Work {
  void Tick(int* counter) override {
    ++*counter;
    steps ^= 1;
  }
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
  // Two frames first so that every queue has reached its size.
  for (int i = 0; i < 2; ++i) {
    Engine::Get().GetTime().frameCount = ++frame;
    scheduler.BeginFrame(frame);
    scheduler.RunFrame(frame, 0, 0);
  }
  long long before = g_allocations.load();
  for (auto _ : state) {
    Engine::Get().GetTime().frameCount = ++frame;
    scheduler.BeginFrame(frame);
    scheduler.RunFrame(frame, 0, 0);
  }
  benchmark::DoNotOptimize(counter);
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::Reset();
}
BENCHMARK(BM_ResumeRoutines)->Arg(1000)->Arg(100000);

void BM_VirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<Work>> work;
  std::mt19937 rng(5);
  for (int i = 0; i < state.range(0); ++i) {
    switch (rng() % 4) {
      case 0:
        work.push_back(std::make_unique<WalkWork>());
        break;
      case 1:
        work.push_back(std::make_unique<EatWork>());
        break;
      case 2:
        work.push_back(std::make_unique<SleepWork>());
        break;
      default:
        work.push_back(std::make_unique<WorkWork>());
        break;
    }
  }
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
  t->StartRoutine(t->C_Once()).Stop();  // the first frame of its size is made here
  long long before = g_allocations.load();
  for (auto _ : state) {
    RoutineHandle h = t->StartRoutine(t->C_Once());
    h.Stop();
  }
  state.counters["allocs_per_start"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  Engine::Reset();
}
BENCHMARK(BM_StartStopRoutine);

}  // namespace
}  // namespace stk
