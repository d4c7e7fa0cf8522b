/*
 * Pins compact durations: seconds up to 60, minutes up to 3600, hours beyond.
 */
#include "ui/world/DurationText.h"

#include <gtest/gtest.h>

namespace stk {

TEST(DurationTextTest, SecondsMinutesAndHoursRoundUpPastEachBoundary) {
  struct Case {
    std::uint64_t seconds;
    const char* text;
  };
  // Past 60 the text is whole units plus one: 120 / 60 + 1 gives 3m.
  const Case cases[] = {{0, "0s"},     {60, "60s"},  {61, "2m"},   {120, "3m"},
                        {3600, "61m"}, {3601, "2h"}, {7200, "3h"}, {86400, "25h"}};
  for (const Case& c : cases) EXPECT_EQ(DurationText::Compact(c.seconds), c.text) << c.seconds;
}

}  // namespace stk
