/*
 * Draws from seeded generators and checks what a caller can rely on: the same seed gives the same
 * sequence, integer and float ranges keep their bounds, and values spread evenly. The seeds are
 * constants, so the statistical limits meet the same draws on each run and a failure can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/services/Random.h"

namespace stk {
namespace {

std::vector<int> Draws(Random& r, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Range(0, 1000));
  return out;
}

TEST(RandomTest, SameSeedSameDrawsOnEveryPlatform) {
  Random a(7), b(7), c(8);
  std::vector<int> first = Draws(a, 64);
  EXPECT_EQ(first, Draws(b, 64));
  EXPECT_NE(first, Draws(c, 64));
  a.Reseed(7);
  EXPECT_EQ(first, Draws(a, 64));
  // Pinned values: replays and balance runs recorded with a seed depend on them.
  Random pinned(7);
  EXPECT_EQ(Draws(pinned, 4), (std::vector<int>{419, 361, 696, 835}));
}

TEST(RandomTest, IntRangeExcludesUpperBound) {
  Random r(1);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    sawLow |= v == -3;
    sawHigh |= v == 2;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHigh);
  // An upper bound that is not above the lower one gives the lower one back, for equal bounds and
  // for reversed ones such as (9, 2).
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 6), 5);
  EXPECT_EQ(r.Range(9, 2), 9);
  for (int i = 0; i < 100; ++i) {
    // The width of this range is 4294967295, too large for a signed int, so width arithmetic done
    // in int would overflow here.
    int v = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(RandomTest, IntRangeIsUniform) {
  Random r(42);
  int counts[10] = {};
  constexpr int kDraws = 100'000;
  for (int i = 0; i < kDraws; ++i) ++counts[r.Range(0, 10)];
  for (int c : counts) {
    // Each bucket expects 10,000 draws and must stay strictly between 9,500 and 10,500.
    EXPECT_GT(c, kDraws / 10 * 95 / 100);
    EXPECT_LT(c, kDraws / 10 * 105 / 100);
  }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random r(3);
  double sum = 0;
  for (int i = 0; i < 10'000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    float f = r.Range(0.1f, 0.7f);
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.7f);
    float reversed = r.Range(2.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 2.0f);
  }
  EXPECT_NEAR(sum / 10'000, 0.5, 0.02);
  EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace stk
