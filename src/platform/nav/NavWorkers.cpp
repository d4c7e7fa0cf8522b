#include "platform/nav/NavWorkers.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace stk {

namespace {
// A thread that finished a run looks for the next this many times before it sleeps: the
// crowd's step runs several in a row, and waking a sleeping thread takes longer than one.
constexpr int kSpins = 4000;

void Pause() {
#if defined(__SSE2__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}
}  // namespace

NavWorkers::~NavWorkers() { Stop(); }

int NavWorkers::DefaultThreads() {
  // A benchmark may hold it to a number (1: the caller's thread only).
  if (const char* env = std::getenv("STOCKADE_CROWD_THREADS")) {
    int n = std::atoi(env);
    if (n >= 1) return std::min(n, 64);
  }
  unsigned n = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(n) - 1, 1, 8);
}

void NavWorkers::SetThreads(int threads) {
  threads = std::max(threads, 1);
  if (threads == threads_) return;
  Stop();
  threads_ = threads;
}

void NavWorkers::Start() {
  std::lock_guard<std::mutex> lock(mutex_);
  stop_ = false;
  for (int t = 1; t < threads_; ++t) pool_.emplace_back([this, t] { Loop(t); });
}

void NavWorkers::Stop() {
  if (pool_.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    generation_.fetch_add(1, std::memory_order_release);
  }
  wake_.notify_all();
  for (std::thread& t : pool_) t.join();
  pool_.clear();
}

void NavWorkers::Run(int tasks, const std::function<void(int, int)>& job) {
  if (tasks <= 0) return;
  if (threads_ <= 1 || tasks == 1) {
    for (int i = 0; i < tasks; ++i) job(i, 0);
    return;
  }
  if (pool_.empty()) Start();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
    tasks_ = tasks;
    next_.store(0, std::memory_order_relaxed);
    open_ = true;
    generation_.fetch_add(1, std::memory_order_release);
  }
  wake_.notify_all();
  Work(0);
  // Every task is taken; those that joined may still be in their last one.
  std::unique_lock<std::mutex> lock(mutex_);
  open_ = false;
  done_.wait(lock, [this] { return inside_ == 0; });
  job_ = nullptr;
}

void NavWorkers::Work(int thread) {
  const std::function<void(int, int)>& job = *job_;
  const int tasks = tasks_;
  for (int task = next_.fetch_add(1); task < tasks; task = next_.fetch_add(1)) job(task, thread);
}

void NavWorkers::Loop(int thread) {
  unsigned seen = 0;
  while (true) {
    // A short wait without sleeping, then a sleep until the next run.
    for (int i = 0; i < kSpins && generation_.load(std::memory_order_acquire) == seen; ++i) Pause();
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return generation_.load(std::memory_order_relaxed) != seen; });
      seen = generation_.load(std::memory_order_relaxed);
      if (stop_) return;
      if (!open_) continue;  // woke too late for that run
      ++inside_;
    }
    Work(thread);
    std::lock_guard<std::mutex> lock(mutex_);
    if (--inside_ == 0 && !open_) done_.notify_one();
  }
}

}  // namespace stk
