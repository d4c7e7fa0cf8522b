/*
 * Wraps one signed tick count, with conversions to and from fractional units. FromSeconds
 * saturates, while the operators work on the raw counts, so callers must keep results within
 * int64.
 */
#pragma once
// A signed length of time in 100 ns ticks: the difference of two DateTime values.
#include <compare>
#include <cstdint>

namespace stk {

class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  explicit constexpr TimeSpan(int64_t ticks) : ticks_(ticks) {}

  // Rounds to the nearest tick; NaN gives zero and huge values saturate.
  static constexpr TimeSpan FromSeconds(double seconds) {
    double t = seconds * static_cast<double>(kTicksPerSecond);
    // Only NaN differs from itself; this form also works in a constant expression.
    if (!(t == t)) return TimeSpan();
    // Just under the int64 maximum of about 9.22e18, so the casts below stay in range.
    constexpr double kLimit = 9.2e18;
    if (t >= kLimit) return TimeSpan(static_cast<int64_t>(kLimit));
    if (t <= -kLimit) return TimeSpan(-static_cast<int64_t>(kLimit));
    // The cast cuts toward zero, so half a tick is first added away from zero: 2.6 becomes 3.1 and
    // then 3, -2.6 becomes -3.1 and then -3.
    return TimeSpan(static_cast<int64_t>(t < 0 ? t - 0.5 : t + 0.5));
  }

  constexpr int64_t Ticks() const { return ticks_; }
  // A double holds tick counts exactly up to 2^53, about 28.5 years; longer spans may be rounded
  // slightly.
  constexpr double TotalSeconds() const {
    return static_cast<double>(ticks_) / static_cast<double>(kTicksPerSecond);
  }
  constexpr double TotalMinutes() const {
    return static_cast<double>(ticks_) / static_cast<double>(kTicksPerMinute);
  }
  constexpr double TotalHours() const {
    return static_cast<double>(ticks_) / static_cast<double>(kTicksPerHour);
  }
  constexpr double TotalDays() const {
    return static_cast<double>(ticks_) / static_cast<double>(kTicksPerDay);
  }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks_ = 0;
};

}  // namespace stk
