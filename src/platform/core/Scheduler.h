#pragma once
// Steps the routines of all components. Slots are reused, handles carry a generation so a
// stale handle never reaches a new routine. Queues hold (slot, generation) pairs; stale
// entries are skipped.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Routine.h"

namespace stk {

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Takes the coroutine, runs its first step at once and returns its handle (none when the
  // routine ended or was stopped within that step).
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle h);
  bool IsRunning(RoutineHandle h) const;
  // Stops every routine whose owner is this component.
  void StopAll(Component* owner);

  // Frame phases.
  void RunPhysicsStep();
  void RunFrame(std::int64_t frame, double time, double realTime);
  void RunEndOfFrame();

  std::size_t LiveCount() const { return live_; }
  void Clear();  // stops everything (engine reset)

  // Used by the waits.
  void Suspend(std::uint32_t slot, WaitKind kind, double amount);
  void SuspendOnCondition(std::uint32_t slot, WaitKind kind, std::function<bool()>&& pred);
  void SuspendOnRoutine(std::uint32_t slot, RoutineHandle awaited);
  // The engine names the frame before anything runs in it.
  void BeginFrame(std::int64_t frame) { frame_ = frame; }

 private:
  struct Slot {
    Routine::Handle coro;
    Component* owner = nullptr;
    std::uint32_t gen = 1;
    bool live = false;
    bool running = false;
    bool stopped = false;
    WaitKind kind = WaitKind::None;
    std::int64_t waitFrame = 0;
    double until = 0;
    std::uint32_t firstWaiter = kNone;  // routines waiting for this one to end
    std::uint32_t nextWaiter = kNone;
    std::uint32_t waiterGen = 0;
    std::uint32_t ownerIndex = 0;  // position in the owner's routine list
    std::uint32_t nextFree = kNone;
  };
  struct Entry {
    std::uint32_t slot;
    std::uint32_t gen;
  };
  static constexpr std::uint32_t kNone = 0xffffffffu;

  std::uint32_t Allocate();
  void Resume(std::uint32_t slot);
  void Finish(std::uint32_t slot, bool ended);
  void Wake(std::uint32_t slot);
  void RunQueue(std::vector<Entry>& queue, bool framePhase);
  bool Ready(const Slot& s) const;
  bool Valid(const Entry& e) const { return slots_[e.slot].live && slots_[e.slot].gen == e.gen; }

  std::vector<Slot> slots_;
  // By slot, for condition waits only; a deque so a condition that starts routines never
  // moves the one being evaluated.
  std::deque<std::function<bool()>> preds_;
  std::uint32_t freeHead_ = kNone;
  std::size_t live_ = 0;
  std::vector<Entry> frameQueue_, readyQueue_, endQueue_, physicsQueue_, scratch_;
  std::int64_t frame_ = 0;
  double time_ = 0, realTime_ = 0;
};

}  // namespace stk
