#pragma once
// Frame time as the game sees it. Scaled time stops while the time scale is 0; real
// (unscaled) time goes on. The engine advances it once per frame.
#include <cstdint>

namespace stk {

// The engine's side of the clock.
struct TimeState {
  double time = 0;       // scaled, since start
  double realTime = 0;   // unscaled, since start
  double fixedTime = 0;  // scaled time covered by fixed steps
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long frame is cut to this (bounds the catch-up)
  int maxFixedStepsPerFrame = 8;
  bool inFixedStep = false;
  std::int64_t frameCount = 0;

  void BeginFrame(double realStep);
};

// Read many times a frame (every routine that counts time, every animator): the steps are
// answered inline from the running engine's clock.
class Time {
 public:
  static float DeltaTime() {  // scaled step of this frame
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime * (t.timeScale > 0 ? 1.f : 0.f) : t.deltaTime;
  }
  static float UnscaledDeltaTime() { return State().unscaledDeltaTime; }  // real step of this frame
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double TimeSinceStart() { return State().time; }          // scaled
  static double RealTimeSinceStart() { return State().realTime; }  // unscaled
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static double FixedTime();
  static std::int64_t FrameCount() { return State().frameCount; }
  // While a fixed step runs, DeltaTime() answers the fixed step, as physics code expects.
  static bool InFixedStep();

 private:
  friend class Engine;
  static const TimeState& State() { return current_ ? *current_ : EngineTime(); }
  static const TimeState& EngineTime();  // makes the engine when there is none yet
  static TimeState* current_;            // the running engine's clock
};

}  // namespace stk
