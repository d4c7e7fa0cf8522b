/*
 * Runs coroutines cooperatively: Start gives each one a slot and runs its first step, and every
 * await parks it in the queue or waiter list matching its wait. The phase calls RunPhysicsStep,
 * RunFrame and RunEndOfFrame drain those queues and resume what is due. Finish is the single exit:
 * it frees the slot, raises its generation so old handles and queue entries no longer match,
 * destroys the frame and wakes waiters. Any step may start routines and so move slots_, which is
 * why slot references are not kept across a resume.
 */
#include "platform/core/Scheduler.h"

#include <array>
#include <exception>
#include <new>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace stk {
namespace {

// Coroutine frames come from size-class free lists, so starting a routine after warm-up
// costs no heap allocation.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;  // up to 2 KiB

  void* Allocate(std::size_t size) {
    // Rounds up to whole granules: 100 bytes give class 2, a 128-byte block. Class 31 is the last
    // pooled one, so frames above 1984 bytes go to the heap.
    std::size_t c = (size + kGranule - 1) / kGranule;
    if (c >= kClasses) return ::operator new(size);
    if (Node* n = free_[c]) {
      free_[c] = n->next;
      return n;
    }
    // Allocates the full class size, not the requested one, so any later frame of the same class
    // fits the block.
    return ::operator new(c* kGranule);
  }
  // The size must be the one given to Allocate, since it alone selects the list. The link is
  // written into the freed block itself, so the lists need no extra memory.
  void Release(void* p, std::size_t size) {
    std::size_t c = (size + kGranule - 1) / kGranule;
    if (c >= kClasses) {
      ::operator delete(p);
      return;
    }
    auto* n = static_cast<Node*>(p);
    n->next = free_[c];
    free_[c] = n;
  }
  ~FramePool() {
    for (Node* head : free_) {
      while (head) {
        Node* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }

 private:
  struct Node {
    Node* next;
  };
  std::array<Node*, kClasses> free_{};
};

FramePool& Pool() {
  // The pool has no lock, so routines have to be created and destroyed on one thread.
  static FramePool pool;
  return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  Pool().Release(p, size);
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrows the exception in flight to learn its type. It goes no further than the log, and the
    // routine then counts as ended, so its waiters continue.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown error");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
  return gen_ != 0 && Engine::Get().GetScheduler().IsRunning(*this);
}

void RoutineHandle::Stop() {
  if (gen_ != 0) Engine::Get().GetScheduler().Stop(*this);
}

// ---- waits ----

void SimpleWait::await_suspend(Routine::Handle h) noexcept {
  auto& p = h.promise();
  // Start stored the scheduler and slot in the promise before the first step, so every wait can
  // find its way back from the coroutine handle alone.
  p.scheduler->Suspend(p.slot, kind, amount);
}

void ConditionWait::await_suspend(Routine::Handle h) noexcept {
  auto& p = h.promise();
  p.scheduler->SuspendOnCondition(p.slot, kind, std::move(pred));
}

void RoutineWait::await_suspend(Routine::Handle h) noexcept {
  auto& p = h.promise();
  p.scheduler->SuspendOnRoutine(p.slot, awaited);
}

// ---- scheduler ----

Scheduler::Scheduler() {
  slots_.reserve(1024);
  frameQueue_.reserve(1024);
  scratch_.reserve(1024);
}

Scheduler::~Scheduler() { Clear(); }

std::uint32_t Scheduler::Allocate() {
  // The most recently freed slot is reused first. Its generation is kept, which separates the new
  // routine from handles to the old one.
  if (freeHead_ != kNone) {
    std::uint32_t s = freeHead_;
    freeHead_ = slots_[s].nextFree;
    return s;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
  Routine::Handle coro = routine.Release();
  if (!coro) return {};
  std::uint32_t index = Allocate();
  Slot& s = slots_[index];
  s.coro = coro;
  s.owner = owner;
  s.live = true;
  s.running = false;
  s.stopped = false;
  s.kind = WaitKind::None;
  s.firstWaiter = kNone;
  s.nextWaiter = kNone;
  coro.promise().scheduler = this;
  coro.promise().slot = index;
  if (owner) {
    s.ownerIndex = static_cast<std::uint32_t>(owner->routineSlots_.size());
    owner->routineSlots_.push_back(index);
  }
  ++live_;
  // Taken before the first step, because a routine that ends within it raises the slot's
  // generation. The check below then fails and the caller gets an empty handle.
  RoutineHandle handle(index, s.gen);
  Resume(index);
  return IsRunning(handle) ? handle : RoutineHandle{};
}

bool Scheduler::IsRunning(RoutineHandle h) const {
  if (h.gen_ == 0 || h.slot_ >= slots_.size()) return false;
  const Slot& s = slots_[h.slot_];
  return s.live && s.gen == h.gen_ && !s.stopped;
}

void Scheduler::Stop(RoutineHandle h) {
  if (!IsRunning(h)) return;
  Slot& s = slots_[h.slot_];
  s.stopped = true;
  // A routine in the middle of its step is discarded by whoever resumed it.
  if (!s.running) Finish(h.slot_, false);
}

void Scheduler::StopAll(Component* owner) {
  if (!owner || owner->routineSlots_.empty()) return;
  // Finishing removes entries from the owner's list, so walk a copy.
  std::vector<std::uint32_t> slots = owner->routineSlots_;
  for (std::uint32_t index : slots) {
    Slot& s = slots_[index];
    // Checked again for each entry: finishing one routine runs destructors, which may end others
    // in the copy or let their slots be reused.
    if (s.live && s.owner == owner) Stop(RoutineHandle(index, s.gen));
  }
}

void Scheduler::Suspend(std::uint32_t index, WaitKind kind, double amount) {
  Slot& s = slots_[index];
  s.kind = kind;
  // Recording the frame makes a frame-queue wait last at least until a later frame, even for zero
  // seconds.
  s.waitFrame = frame_;
  if (s.stopped) return;  // discarded when the step returns
  Entry e{index, s.gen};
  switch (kind) {
    case WaitKind::Seconds:
      // A wait of 0.5 begun at time 10 is due at 10.5: a frame at 10.4 puts it back, one at 10.6
      // resumes it.
      s.until = Engine::Get().GetTime().time + amount;
      frameQueue_.push_back(e);
      break;
    case WaitKind::RealSeconds:
      s.until = Engine::Get().GetTime().realTime + amount;
      frameQueue_.push_back(e);
      break;
    case WaitKind::EndOfFrame:
      endQueue_.push_back(e);
      break;
    case WaitKind::PhysicsStep:
      physicsQueue_.push_back(e);
      break;
    default:
      frameQueue_.push_back(e);
      break;
  }
}

void Scheduler::SuspendOnCondition(std::uint32_t index, WaitKind kind,
                                   std::function<bool()>&& pred) {
  Slot& s = slots_[index];
  s.kind = kind;
  s.waitFrame = frame_;
  if (s.stopped) return;
  if (preds_.size() < slots_.size()) preds_.resize(slots_.size());
  preds_[index] = std::move(pred);
  frameQueue_.push_back({index, s.gen});
}

void Scheduler::SuspendOnRoutine(std::uint32_t index, RoutineHandle awaited) {
  Slot& s = slots_[index];
  s.kind = WaitKind::Routine;
  s.waitFrame = frame_;
  if (s.stopped) return;
  Slot& target = slots_[awaited.slot_];
  // New waiters go to the front of the list, so if A and then B wait on the same routine, B is
  // woken first.
  s.nextWaiter = target.firstWaiter;
  s.waiterGen = s.gen;
  target.firstWaiter = index;
}

void Scheduler::Resume(std::uint32_t index) {
  Slot& s = slots_[index];
  s.running = true;
  // Cleared before the step, not after, because the step may store a new condition in the same
  // place.
  if (s.kind == WaitKind::Until || s.kind == WaitKind::While) preds_[index] = nullptr;
  s.kind = WaitKind::None;
  Routine::Handle coro = s.coro;
  coro.resume();
  Slot& after = slots_[index];  // the table may have grown during the step
  after.running = false;
  // A routine that reaches its end has ended, even if it stopped itself on the way (a move
  // routine clears its own handle as it arrives): whoever waits on it goes on. One stopped
  // at a wait is discarded, and its waiters stay parked.
  if (coro.done() || after.stopped) Finish(index, coro.done());
}

void Scheduler::Finish(std::uint32_t index, bool ended) {
  Slot& s = slots_[index];
  // Guards against finishing twice, as a second pass would put the slot on the free list again.
  if (!s.live) return;
  Component* owner = s.owner;
  if (owner) {
    auto& list = owner->routineSlots_;
    std::uint32_t pos = s.ownerIndex;
    if (pos < list.size() && list[pos] == index) {
      // Removes by moving the last entry into the gap. With slots [4, 7, 9], finishing 4 gives [9,
      // 7], and slot 9 records its new position 0 so that its own removal still finds it.
      list[pos] = list.back();
      slots_[list[pos]].ownerIndex = pos;
      list.pop_back();
    }
  }
  // The waiter list and coroutine are copied out first, because destroying the frame can start
  // routines that take over this slot or move the table.
  std::uint32_t waiter = s.firstWaiter;
  Routine::Handle coro = s.coro;
  s.live = false;
  s.stopped = false;
  s.coro = {};
  if ((s.kind == WaitKind::Until || s.kind == WaitKind::While) && index < preds_.size())
    preds_[index] = nullptr;
  s.kind = WaitKind::None;
  s.owner = nullptr;
  s.firstWaiter = kNone;
  ++s.gen;
  // Zero marks an empty handle, so the counter skips it when it wraps around.
  if (s.gen == 0) s.gen = 1;
  s.nextFree = freeHead_;
  freeHead_ = index;
  --live_;
  // Destroying the frame runs destructors of the routine's locals; the slot is already free.
  coro.destroy();
  // Waiters of a routine that was stopped stay where they are until their owner goes.
  while (waiter != kNone) {
    // Read before Wake, which resets nextWaiter.
    std::uint32_t next = slots_[waiter].nextWaiter;
    Slot& w = slots_[waiter];
    if (ended && w.live && w.gen == w.waiterGen && w.kind == WaitKind::Routine && !w.stopped) {
      Wake(waiter);
    }
    waiter = next;
  }
}

void Scheduler::Wake(std::uint32_t index) {
  Slot& s = slots_[index];
  s.kind = WaitKind::Ready;
  s.nextWaiter = kNone;
  readyQueue_.push_back({index, s.gen});
}

bool Scheduler::Ready(const Slot& s) const {
  switch (s.kind) {
    case WaitKind::Ready:
      return true;
    case WaitKind::NextFrame:
      return s.waitFrame < frame_;
    case WaitKind::Seconds:
      return s.waitFrame < frame_ && time_ >= s.until;
    case WaitKind::RealSeconds:
      return s.waitFrame < frame_ && realTime_ >= s.until;
    case WaitKind::Until: {
      if (s.waitFrame >= frame_) return false;
      // preds_ is indexed by slot, so the index is recovered from the slot's position in the
      // table. Without a predicate, Until never becomes ready while While is ready at once.
      auto& pred = preds_[&s - slots_.data()];
      return pred && pred();
    }
    case WaitKind::While: {
      if (s.waitFrame >= frame_) return false;
      auto& pred = preds_[&s - slots_.data()];
      return !(pred && pred());
    }
    default:
      return true;
  }
}

void Scheduler::RunQueue(std::vector<Entry>& queue, bool framePhase) {
  scratch_.clear();
  // Swapping hands the old buffer back to the queue, so capacity is reused. All queues share
  // scratch_, so a pass must not start inside another.
  std::swap(scratch_, queue);
  // Entries added while this pass runs go to `queue` and wait for the next pass.
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    Entry e = scratch_[i];
    if (!Valid(e)) continue;
    Slot& s = slots_[e.slot];
    if (s.running || s.stopped) continue;
    if (framePhase) {
      // The two common waits answered here, the rest (conditions) in Ready.
      bool ready;
      // These tests repeat the ones in Ready and must be changed together with them.
      if (s.kind == WaitKind::NextFrame) {
        ready = s.waitFrame < frame_;
      } else if (s.kind == WaitKind::Seconds) {
        ready = s.waitFrame < frame_ && time_ >= s.until;
      } else {
        ready = Ready(s);
      }
      if (!ready) {
        // After Ready only the entry is used, not s, since a predicate may start routines and move
        // the table.
        queue.push_back(e);
        continue;
      }
    }
    Resume(e.slot);
  }
  scratch_.clear();
}

// Physics and end-of-frame entries are resumed without asking Ready: the next pass of their queue
// is the whole condition.
void Scheduler::RunPhysicsStep() { RunQueue(physicsQueue_, false); }

void Scheduler::RunFrame(std::int64_t frame, double time, double realTime) {
  frame_ = frame;
  time_ = time;
  realTime_ = realTime;
  RunQueue(frameQueue_, true);
  // A routine whose awaited routine ended goes on in the same frame.
  while (!readyQueue_.empty()) {
    std::vector<Entry> ready;
    ready.swap(readyQueue_);
    for (Entry e : ready) {
      if (Valid(e) && !slots_[e.slot].running && !slots_[e.slot].stopped) Resume(e.slot);
    }
  }
}

void Scheduler::RunEndOfFrame() { RunQueue(endQueue_, false); }

void Scheduler::Clear() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    // A routine in mid-step is left alone, since destroying an executing coroutine is undefined.
    // Slots keep their generations, so handles from before the reset remain stale.
    if (slots_[i].live && !slots_[i].running) Finish(i, false);
  }
  frameQueue_.clear();
  readyQueue_.clear();
  endQueue_.clear();
  physicsQueue_.clear();
}

}  // namespace stk
