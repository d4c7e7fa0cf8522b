#pragma once
// A few threads that share out the crowd's per-agent work of a big crowd's step. The
// caller's thread takes part; the others are started the first time they are needed and
// sleep between runs, so a program whose crowd never grows big starts none.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace stk {

class NavWorkers {
 public:
  NavWorkers() = default;
  ~NavWorkers();
  NavWorkers(const NavWorkers&) = delete;
  NavWorkers& operator=(const NavWorkers&) = delete;

  // Threads taking part in a run, the caller's included; 1 runs everything on the caller's
  // thread. Threads already started are stopped first.
  void SetThreads(int threads);
  int Threads() const { return threads_; }
  // What the machine offers: its processors less one (left to the rest of the frame's work
  // and to whatever else runs), at most 8; or STOCKADE_CROWD_THREADS when that is set to a
  // number.
  static int DefaultThreads();

  // Calls job(task, thread) once for every task in [0, tasks) and returns once every call
  // has returned. thread is in [0, Threads()), 0 for the caller's own. The tasks run in no
  // particular order and at the same time: each must write only what is its own. job must
  // not throw.
  void Run(int tasks, const std::function<void(int task, int thread)>& job);

 private:
  void Start();
  void Stop();
  void Loop(int thread);
  void Work(int thread);

  int threads_ = 1;
  std::vector<std::thread> pool_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  // Raised for every run (and to stop); a thread joins a run while it is open, and the
  // caller waits only for the threads that joined, so one slow to wake holds nobody up.
  std::atomic<unsigned> generation_{0};
  bool stop_ = false;
  bool open_ = false;
  int inside_ = 0;  // threads working on the current run
  const std::function<void(int, int)>* job_ = nullptr;
  int tasks_ = 0;
  std::atomic<int> next_{0};
};

}  // namespace stk
