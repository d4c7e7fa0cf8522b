/*
 * Checks a date and time counted in ticks of 100 nanoseconds from the start of year 1, and its
 * conversions to and from calendar parts, text, Unix seconds and ISO 8601. FromParts supplies the
 * expected values for the other conversions, so a fault there shows up in several tests at once.
 * Bad input is answered in different ways: FromParts throws, TryFromParts and the two parsers
 * return an empty optional, and arithmetic clamps to the ends of the range. The tests share the
 * save format but no state.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/DateTime.h"

namespace stk {
namespace {

// Month comes before day, and every field has a fixed width with leading zeros.
constexpr const char* kSaveFormat = "MM/dd/yyyy-HH:mm:ss";

struct PartsCase {
  int y, mo, d, h, mi, s;
  const char* text;  // in kSaveFormat
};

TEST(DateTimeTest, PartsAndTextRoundTrip) {
  // The table holds both ends of the range, the Unix epoch and two kinds of leap year: 2024
  // divides by 4, and 2000 is a century that also divides by 400.
  const PartsCase cases[] = {
      {1, 1, 1, 0, 0, 0, "01/01/0001-00:00:00"},
      {1970, 1, 1, 0, 0, 0, "01/01/1970-00:00:00"},
      {2024, 2, 29, 23, 59, 59, "02/29/2024-23:59:59"},
      {2000, 2, 29, 12, 0, 0, "02/29/2000-12:00:00"},
      {2026, 12, 31, 18, 5, 9, "12/31/2026-18:05:09"},
      {9999, 12, 31, 23, 59, 59, "12/31/9999-23:59:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DateTime dt = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(dt.Year(), c.y);
    EXPECT_EQ(dt.Month(), c.mo);
    EXPECT_EQ(dt.Day(), c.d);
    EXPECT_EQ(dt.Hour(), c.h);
    EXPECT_EQ(dt.Minute(), c.mi);
    EXPECT_EQ(dt.Second(), c.s);
    EXPECT_EQ(dt.ToString(kSaveFormat), c.text);
    auto parsed = DateTime::ParseExact(c.text, kSaveFormat);
    // The assertion stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, dt);
  }
}

TEST(DateTimeTest, TicksCountFromYearOne) {
  EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
  // January 2 of year 1 is exactly one day after tick 0.
  EXPECT_EQ(DateTime::FromParts(1, 1, 2, 0, 0, 0).Ticks(), DateTime::kTicksPerDay);
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1, 0, 0, 0).Ticks(), DateTime::kUnixEpochTicks);
  // A millisecond is 10,000 ticks, so the last one of year 9999 starts 9,999 ticks before the
  // maximum.
  EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999).Ticks(),
            DateTime::kMaxTicks - 9'999);
  // The 56 years from 1970 hold 56 * 365 + 14 leap days = 20,454 days, and times 86,400 that is
  // 1,767,225,600 seconds.
  EXPECT_EQ(DateTime::FromParts(2026, 1, 1, 0, 0, 0).ToUnixSeconds(), 1'767'225'600);
  EXPECT_EQ(DateTime::FromUnixSeconds(1'767'225'600), DateTime::FromParts(2026, 1, 1, 0, 0, 0));
  // Before 1970 whole seconds round down, not towards zero.
  EXPECT_EQ(DateTime::FromUnixSeconds(-1).AddSeconds(0.5).ToUnixSeconds(), -1);
}

TEST(DateTimeTest, ImpossiblePartsAreRefused) {
  EXPECT_THROW(DateTime::FromParts(2025, 2, 29, 0, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime::FromParts(2026, 13, 1, 0, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime::FromParts(0, 1, 1, 0, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime::FromParts(2026, 1, 1, 24, 0, 0), std::out_of_range);
  // 1900 divides by 100 but not by 400, so it has no February 29.
  EXPECT_FALSE(DateTime::TryFromParts(1900, 2, 29, 0, 0, 0).has_value());
  EXPECT_FALSE(DateTime::TryFromParts(2026, 4, 31, 0, 0, 0).has_value());
  // The seventh part is milliseconds, which end at 999.
  EXPECT_FALSE(DateTime::TryFromParts(2026, 1, 1, 0, 0, 0, 1000).has_value());
}

TEST(DateTimeTest, TextDropsFractionsOfASecond) {
  // The added 0.0001 s is 1,000 ticks, less than a millisecond, so Millisecond stays at 750
  // although the tick count has moved.
  DateTime dt = DateTime::FromParts(2026, 3, 4, 18, 5, 9, 750).AddSeconds(0.0001);
  EXPECT_EQ(dt.Millisecond(), 750);
  EXPECT_EQ(dt.ToString(kSaveFormat), "03/04/2026-18:05:09");
  EXPECT_EQ(dt.ToString("MM/dd/yyyy HH:mm:ss"), "03/04/2026 18:05:09");
  auto back = DateTime::ParseExact(dt.ToString(kSaveFormat), kSaveFormat);
  ASSERT_TRUE(back.has_value());
  // A trip through the save format therefore loses the fraction: the date read back is the whole
  // second, not dt.
  EXPECT_EQ(*back, DateTime::FromParts(2026, 3, 4, 18, 5, 9));
}

TEST(DateTimeTest, ParseExactRefusesAnythingButTheExactForm) {
  // The last entry ends in a byte above 127, which is negative where char is signed, and it must
  // fail as a non-digit like any letter.
  const char* bad[] = {
      "",
      "1/05/2026-10:00:00",    // one-digit month
      "01/5/2026-10:00:00",    // one-digit day
      "01/05/26-10:00:00",     // two-digit year
      "13/01/2026-00:00:00",   // month 13
      "00/01/2026-00:00:00",   // month 0
      "02/30/2026-00:00:00",   // Feb 30
      "02/29/2025-00:00:00",   // not a leap year
      "01/01/0000-00:00:00",   // year 0
      "01/01/2026-24:00:00",   // hour 24
      "01/01/2026-00:60:00",   // minute 60
      "01/01/2026-00:00:60",   // second 60
      "01/01/2026 00:00:00",   // wrong separator
      "01/01/2026-00:00:00x",  // trailing garbage
      "01/01/2026-00:00:00 ",  // trailing space
      " 01/01/2026-00:00:00",  // leading space
      "01/01/2026-00:00",      // too short
      "0a/01/2026-00:00:00",   // bad digit
      "+1/01/2026-00:00:00",   // sign
      "01/01/2026-00:00:0\xd9",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DateTime::ParseExact(text, kSaveFormat).has_value());
  }
  // The space is accepted here because separators come from the format passed in, not from a fixed
  // layout.
  EXPECT_TRUE(DateTime::ParseExact("07/04/2026 09:08:07", "MM/dd/yyyy HH:mm:ss").has_value());
}

TEST(DateTimeTest, ArithmeticKeepsTickPrecisionAndClamps) {
  // Thirty seconds before the new year, so adding 45.25 carries through every field and ends at
  // 00:00:15.250 in 2027.
  DateTime start = DateTime::FromParts(2026, 12, 31, 23, 59, 30);
  DateTime later = start.AddSeconds(45.25);
  EXPECT_EQ(later.ToString(kSaveFormat), "01/01/2027-00:00:15");
  EXPECT_EQ(later.Millisecond(), 250);
  EXPECT_DOUBLE_EQ(later.SecondsSince(start), 45.25);
  EXPECT_DOUBLE_EQ((later - start).TotalMinutes(), 45.25 / 60.0);
  EXPECT_DOUBLE_EQ(start.SecondsSince(later), -45.25);
  // One tick is not lost at today's tick counts, where a double alone could not hold it.
  EXPECT_EQ(start.AddSeconds(1e-7).Ticks(), start.Ticks() + 1);
  EXPECT_EQ(start.AddSeconds(-3600).Hour(), 22);
  EXPECT_EQ(start + TimeSpan::FromSeconds(30), DateTime::FromParts(2027, 1, 1, 0, 0, 0));

  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  // 1e300 seconds is far beyond a 64-bit tick count, so the clamp has to come before the
  // conversion to an integer.
  EXPECT_EQ(start.AddSeconds(1e300), DateTime::MaxValue());
  EXPECT_EQ(start.AddSeconds(-1e300), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
  // The gap from the minimum date to now is a plain large number, not an error.
  EXPECT_GT(start.SecondsSince(DateTime::MinValue()), 6e10);
}

TEST(DateTimeTest, Iso8601ForLogLinesAndCommandLine) {
  DateTime dt = DateTime::FromParts(2026, 1, 2, 3, 4, 5, 67);
  // Milliseconds are padded to three digits, so 67 is written as .067 and not .67, which would be
  // 670.
  EXPECT_EQ(dt.ToIso8601(), "2026-01-02T03:04:05.067Z");

  auto plain = DateTime::ParseIso8601("2026-01-01T00:00:00Z");
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(*plain, DateTime::FromParts(2026, 1, 1, 0, 0, 0));
  auto fraction = DateTime::ParseIso8601("2026-01-02T03:04:05.067Z");
  ASSERT_TRUE(fraction.has_value());
  EXPECT_EQ(*fraction, dt);
  // Seven decimals reach down to single ticks: .1234567 s is 1,234,567 ticks.
  auto ticks = DateTime::ParseIso8601("2026-01-01T00:00:00.1234567Z");
  ASSERT_TRUE(ticks.has_value());
  EXPECT_EQ(ticks->Ticks() - plain->Ticks(), 1'234'567);

  // Only UTC marked with Z is accepted, so a missing zone and an offset such as +01:00 are both
  // refused, as is a decimal point with no digits after it.
  const char* bad[] = {"2026-01-01T00:00:00",      "2026-01-01 00:00:00Z",
                       "2026-13-01T00:00:00Z",     "2026-02-30T00:00:00Z",
                       "2026-01-01T00:00:00.Z",    "2026-01-01T00:00:00+01:00",
                       "2026-01-01T00:00:00.1x2Z", "2026-01-01T00:00:00ZZ",
                       "2026-1-01T00:00:00Z",      ""};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DateTime::ParseIso8601(text).has_value());
  }
}

}  // namespace
}  // namespace stk
