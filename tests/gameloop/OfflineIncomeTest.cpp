/*
 * Pins down the arithmetic of income for time spent away: the text form of a visit time, the whole
 * minutes between two times, one building's amount, and the cut of a sum to a 32-bit integer.
 */
#include "gameloop/OfflineIncome.h"

#include <gtest/gtest.h>

#include <limits>

namespace stk {

TEST(OfflineIncomeTest, VisitTextRoundTripsInCultureFreeForm) {
  // The 750 ms are not written, so the parsed time equals the whole second and not t.
  DateTime t = DateTime::FromParts(2026, 3, 7, 18, 5, 9, 750);
  EXPECT_EQ(OfflineIncome::FormatVisit(t), "03/07/2026 18:05:09");
  auto back = OfflineIncome::ParseVisit("03/07/2026 18:05:09");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, DateTime::FromParts(2026, 3, 7, 18, 5, 9));
  EXPECT_FALSE(OfflineIncome::ParseVisit("07.03.2026 18:05:09"));
  EXPECT_FALSE(OfflineIncome::ParseVisit("03/07/2026-18:05:09"));
  EXPECT_FALSE(OfflineIncome::ParseVisit(""));
}

TEST(OfflineIncomeTest, MinutesAwayTruncateTowardZero) {
  // 1859 s is 30 minutes and 59 s, giving 30. Going back 90 s is -1.5 minutes and gives -1, where
  // rounding down would give -2.
  DateTime t0 = DateTime::FromParts(2026, 1, 1, 12, 0, 0);
  EXPECT_EQ(OfflineIncome::MinutesAway(t0, t0.AddSeconds(59)), 0);
  EXPECT_EQ(OfflineIncome::MinutesAway(t0, t0.AddSeconds(60)), 1);
  EXPECT_EQ(OfflineIncome::MinutesAway(t0, t0.AddSeconds(30 * 60 + 59)), 30);
  EXPECT_EQ(OfflineIncome::MinutesAway(t0, t0.AddSeconds(3 * 86400)), 3 * 1440);
  EXPECT_EQ(OfflineIncome::MinutesAway(t0, t0.AddSeconds(-90)), -1);
}

// First case: 60 / 10 = 6 cycles a minute, times 30 is 180, halved is 90, times 2 workers is 180,
// times 0.5 is 90.
TEST(OfflineIncomeTest, BuildingAmountFollowsTheFormula) {
  // Wood, cycle 10 s, 0.5 a visit, 2 workers, 30 minutes, half rate: 90.
  EXPECT_FLOAT_EQ(OfflineIncome::BuildingAmount(0.5f, 10, 30, 0.5f, 2), 90.0f);
  EXPECT_FLOAT_EQ(OfflineIncome::BuildingAmount(0.5f, 10, 30, 0.5f, 0), 0.0f);
  // Single precision in the stated order: 60/7 is rounded before the product.
  float perMinute = 60.0f / 7.0f;
  float expected = 0.5f * (((perMinute * 1440.0f) * 0.3f) * 3.0f);
  // Compared exactly, so a change in the order of the products can fail here.
  EXPECT_EQ(OfflineIncome::BuildingAmount(0.5f, 7, 1440, 0.3f, 3), expected);
}

TEST(OfflineIncomeTest, WholeSumsTruncateAndClampTo32Bits) {
  EXPECT_EQ(OfflineIncome::ToWhole(0.9f), 0);
  EXPECT_EQ(OfflineIncome::ToWhole(3.7f), 3);
  // 2^31 is one more than the largest 32-bit value; a plain cast of it would be undefined.
  EXPECT_EQ(OfflineIncome::ToWhole(2147483648.0f), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(OfflineIncome::ToWhole(1e30f), std::numeric_limits<std::int32_t>::max());
}

}  // namespace stk
