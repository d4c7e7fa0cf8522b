// The small services: UTC clock, haptics, device bridge.
#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

#include "platform/services/DeviceBridge.h"
#include "platform/services/Haptics.h"
#include "platform/services/UtcClock.h"

namespace stk {
namespace {

TEST(UtcClockTest, SimulatedClockCountsFromStartWithGameLoopSeconds) {
  // Declared before the clock so that it outlives the lambda, which holds it by reference.
  // Changing it moves the simulated time without another call to SetSimulated.
  double elapsed = 0;
  UtcClock clock;
  DateTime start = *DateTime::ParseIso8601("2026-01-01T00:00:00Z");
  clock.SetSimulated(start, [&] { return elapsed; });
  EXPECT_TRUE(clock.IsSimulated());
  EXPECT_EQ(clock.Now(), start);
  elapsed = 90.5;
  EXPECT_EQ(clock.Now(), start.AddSeconds(90.5));
  clock.SetReal();
  EXPECT_FALSE(clock.IsSimulated());
}

TEST(UtcClockTest, RealClockIsTheSystemUtcTime) {
  UtcClock clock;
  int64_t before = static_cast<int64_t>(std::time(nullptr));
  // The reading is bracketed by two system readings, so the test still holds when the second turns
  // over between the calls.
  int64_t now = clock.Now().ToUnixSeconds();
  int64_t after = static_cast<int64_t>(std::time(nullptr));
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
}

TEST(HapticsTest, SwitchedOffCallsAreNotPlayed) {
  Haptics h;
  h.LightTap();
  h.WarningPattern();
  h.WarningPattern();
  h.SetEnabled(false);
  h.LightTap();
  h.WarningPattern();
  EXPECT_FALSE(h.Enabled());
  // Calls made while switched off leave the counts at 1 and 2, and switching on again continues
  // from there instead of starting over.
  EXPECT_EQ(h.LightTaps(), 1);
  EXPECT_EQ(h.Warnings(), 2);
  h.SetEnabled(true);
  h.LightTap();
  EXPECT_EQ(h.LightTaps(), 2);
}

TEST(DeviceBridgeTest, OnlyTheSdkLevelIsKnown) {
  DeviceBridge bridge;
  EXPECT_EQ(bridge.GetStaticInt("android.os.Build$VERSION", "SDK_INT"), 33);
  bridge.SetSdkLevel(30);
  EXPECT_EQ(bridge.GetStaticInt("android.os.Build$VERSION", "SDK_INT"), 30);
  // Class and field must match as a pair. Either one wrong throws, so a caller never gets a
  // made-up default.
  EXPECT_THROW(bridge.GetStaticInt("android.os.Build$VERSION", "RELEASE"), std::runtime_error);
  EXPECT_THROW(bridge.GetStaticInt("android.os.Build", "SDK_INT"), std::runtime_error);
}

}  // namespace
}  // namespace stk
