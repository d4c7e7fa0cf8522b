// The stuck watcher: standing or shuffling in place on the way counts, getting somewhere or
// not being on the way does not, and the longest stand is kept until a new life.
#include <gtest/gtest.h>

#include "population/StuckWatch.h"

namespace stk {
namespace {

constexpr float kFrame = 1.0f / 60;

// `seconds` of frames, the walker swaying `sway` to either side of x along the way.
void Sway(StuckWatch& w, float x, float sway, bool onTheWay, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    w.Observe({x + (i % 2 ? sway : -sway), 0, 0}, onTheWay, kFrame);
  }
}

TEST(StuckWatchTest, CountsStandsOnTheWayAndKeepsTheLongest) {
  StuckWatch w;
  Sway(w, 0, 0.3f, true, 10);  // pushed to and fro, getting nowhere
  EXPECT_NEAR(w.Current(), 10, 0.25);
  for (int i = 0; i < 60; ++i) w.Observe({i * 0.1f, 0, 0}, true, kFrame);  // walks on, 6 m
  EXPECT_LT(w.Current(), 0.5f);
  Sway(w, 6, 0, true, 4);
  EXPECT_NEAR(w.Current(), 4, 0.25);
  EXPECT_NEAR(w.Longest(), 10, 0.25);

  Sway(w, 6, 0, false, 100);  // a stay, or the end of the chain
  EXPECT_EQ(w.Current(), 0);
  EXPECT_NEAR(w.Longest(), 10, 0.25);
  Sway(w, 6, 0, true, 2);  // on the way again from the same spot: a new stand
  EXPECT_NEAR(w.Current(), 2, 0.25);

  w.Reset();
  EXPECT_EQ(w.Longest(), 0);
  EXPECT_EQ(w.Current(), 0);
}

}  // namespace
}  // namespace stk
