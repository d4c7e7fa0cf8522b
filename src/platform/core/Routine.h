#pragma once
// Routines: member coroutines of components, stepped by the frame scheduler.
//
//   Routine C_Blink() { while (true) { Toggle(); co_await Seconds(0.5f); } }
//   _blinkCor = StartRoutine(C_Blink());
//
// Starting runs the first step at once. A step runs until the routine waits. Stopping a
// routine never destroys a frame that is running: a routine stopped during its own step
// (by itself or by code it called) finishes that step and is discarded at its next wait.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace stk {

class Scheduler;
class Component;

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine to the scheduler (StartRoutine does this).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// A small value naming a started routine. Stopping twice, or stopping a routine that has
// ended, is harmless.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(std::nullptr_t) {}
  bool IsRunning() const;
  void Stop();
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
  bool operator==(std::nullptr_t) const { return !IsRunning(); }
  std::uint32_t Slot() const { return slot_; }
  std::uint32_t Generation() const { return gen_; }

 private:
  friend class Scheduler;
  RoutineHandle(std::uint32_t slot, std::uint32_t gen) : slot_(slot), gen_(gen) {}
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;  // 0 = none
};

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  EndOfFrame,
  PhysicsStep,
  Seconds,
  RealSeconds,
  Until,
  While,
  Routine,
  Ready,  // woken by an awaited routine's end
};

// The waits. Each is awaited with co_await inside a Routine.
struct SimpleWait {
  WaitKind kind;
  double amount = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
struct ConditionWait {
  WaitKind kind;
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
struct RoutineWait {
  RoutineHandle awaited;
  // Waiting for a routine that has already ended goes on at once.
  bool await_ready() const noexcept { return !awaited.IsRunning(); }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

inline SimpleWait NextFrame() { return {WaitKind::NextFrame}; }
inline SimpleWait EndOfFrame() { return {WaitKind::EndOfFrame}; }
inline SimpleWait PhysicsStep() { return {WaitKind::PhysicsStep}; }
inline SimpleWait Seconds(float s) { return {WaitKind::Seconds, s}; }          // game time
inline SimpleWait RealSeconds(float s) { return {WaitKind::RealSeconds, s}; }  // real time
inline ConditionWait Until(std::function<bool()> pred) {
  return {WaitKind::Until, std::move(pred)};
}
inline ConditionWait While(std::function<bool()> pred) {
  return {WaitKind::While, std::move(pred)};
}
inline RoutineWait WaitFor(RoutineHandle routine) { return {routine}; }  // until that routine ends

inline RoutineWait operator co_await(RoutineHandle h) { return WaitFor(h); }

}  // namespace stk
