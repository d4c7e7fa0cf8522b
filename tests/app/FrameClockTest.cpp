#include "app/FrameClock.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace stk {
namespace {

// A window run's frames: a scripted run steps exactly as headless does; a free run follows
// the real frame time, and a frame that took seconds (the report: 58.08 s, then 65.57 s at
// the next frame) moves neither game time nor real time by more than a third of a second.
TEST(FrameClockTest, SlowFramesNeverMakeTheClocksLeap) {
  struct Case {
    double elapsed;
    bool scripted;
    double step;
  };
  for (Case c :
       {Case{0.016, false, 0.016}, Case{7.49, false, FrameClock::kMaxStep},
        Case{-0.001, false, 0.0}, Case{7.49, true, 1.0 / 60}, Case{0.001, true, 1.0 / 60}}) {
    EXPECT_DOUBLE_EQ(FrameClock::Step(c.elapsed, c.scripted), c.step) << c.elapsed;
  }
  Engine::Reset();
  Engine::Get().Frame(FrameClock::Step(0.5, false));
  double game = Time::TimeSinceStart(), real = Time::RealTimeSinceStart();
  Engine::Get().Frame(FrameClock::Step(7.49, false));
  EXPECT_LE(Time::TimeSinceStart() - game, FrameClock::kMaxStep + 1e-6);
  EXPECT_LE(Time::RealTimeSinceStart() - real, FrameClock::kMaxStep + 1e-6);
  Engine::Reset();
}

}  // namespace
}  // namespace stk
