#pragma once
// A calendar date and time in 100 ns ticks counted from 0001-01-01 00:00:00 (proleptic
// Gregorian calendar), with no time zone attached. The game keeps UTC times in it.
//
// Text forms use custom format strings made of the fields yyyy, MM, dd, HH, mm, ss and fff;
// every other character stands for itself, and a backslash makes the next character literal.
// Formatting is culture-free. ParseExact is exact: each field takes exactly its number of
// digits, separators must match, nothing may be left over, and the date must exist.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/TimeSpan.h"

namespace stk {

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
  static constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
  static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  constexpr DateTime() = default;
  // Ticks outside [0, kMaxTicks] are clamped into the range.
  explicit constexpr DateTime(int64_t ticks)
      : ticks_(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)) {}

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }

  // Throws std::out_of_range when the parts do not name an existing moment.
  static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                            int millisecond = 0);
  static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour, int minute,
                                              int second, int millisecond = 0);
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromUnixMilliseconds(int64_t milliseconds);

  constexpr int64_t Ticks() const { return ticks_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // Whole seconds since 1970-01-01, rounded down.
  int64_t ToUnixSeconds() const;

  // The result is clamped to [MinValue, MaxValue] instead of failing.
  DateTime AddSeconds(double seconds) const;
  DateTime Add(TimeSpan span) const;
  // this - other, in seconds.
  double SecondsSince(DateTime other) const;

  constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  constexpr auto operator<=>(const DateTime&) const = default;

  std::string ToString(std::string_view format) const;
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

  // "2026-01-01T00:00:00.000Z"
  std::string ToIso8601() const;
  // "2026-01-01T00:00:00Z", optionally with a fraction of up to 7 digits before the 'Z'.
  static std::optional<DateTime> ParseIso8601(std::string_view text);

 private:
  struct Parts {
    int year, month, day, hour, minute, second, millisecond;
  };
  Parts Split() const;

  int64_t ticks_ = 0;
};

}  // namespace stk
