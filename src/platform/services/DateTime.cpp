/*
 * Converts a tick count to and from calendar parts, text and Unix time. Building goes from parts
 * through a day number to ticks; reading goes back through Split, which the accessors and ToString
 * share. Formatting and parsing both walk the format with NextToken, so they agree on what counts
 * as a field. Text that does not fit gives nullopt, FromParts throws, and the Unix and Add
 * conversions clamp to the supported range.
 */
#include "platform/services/DateTime.h"

#include <cmath>
#include <stdexcept>

namespace stk {
namespace {

constexpr int64_t kTicksPerMs = TimeSpan::kTicksPerMillisecond;
// Links day numbers counted from 1970 to tick zero: 719162 days * 86400 s * 10^7 ticks is
// kUnixEpochTicks.
constexpr int64_t kDaysFrom0001To1970 = 719'162;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return (m == 2 && IsLeap(y)) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as months of the previous year, so the leap day comes last in the
  // year and shifts no month's offset.
  y -= m <= 2;
  // Division truncates toward zero, so 399 is taken off negative years to round the 400-year era
  // down.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of a year that starts on 1 March: 1 March gives (0 + 2) / 5 = 0, 1 April (153 + 2) / 5 =
  // 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil. Day 0 becomes 719468: era 4, day 135080 of the era, year 369 of the
// era, day 306 of the March-based year, so mp is 10, which is January. The result is day 1, month
// 1, year 369 + 1600 + 1 = 1970.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The terms take out the leap days gathered so far, so that dividing by 365 does not run into
  // the next year too early.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// One piece of a custom format string: a numeric field or a literal character.
enum class Field { Literal, Year, Month, Day, Hour, Minute, Second, Millisecond };

struct Token {
  Field field;
  int width;     // digits of a numeric field; characters consumed from the format otherwise
  char literal;  // the character of a literal
};

// Needs i < format.size(). Case matters (MM is the month, mm the minute), a shorter run such as
// "yy" is literal text, and a lone backslash at the end stands for itself.
Token NextToken(std::string_view format, size_t i) {
  std::string_view rest = format.substr(i);
  if (rest.starts_with("yyyy")) return {Field::Year, 4, 0};
  if (rest.starts_with("MM")) return {Field::Month, 2, 0};
  if (rest.starts_with("dd")) return {Field::Day, 2, 0};
  if (rest.starts_with("HH")) return {Field::Hour, 2, 0};
  if (rest.starts_with("mm")) return {Field::Minute, 2, 0};
  if (rest.starts_with("ss")) return {Field::Second, 2, 0};
  if (rest.starts_with("fff")) return {Field::Millisecond, 3, 0};
  if (rest[0] == '\\' && rest.size() > 1) return {Field::Literal, 2, rest[1]};
  return {Field::Literal, 1, rest[0]};
}

// Fills from the right and pads with zeros: 7 at width 3 gives "007". The value must not be
// negative, and width must fit the 8-character buffer.
void AppendDigits(std::string& out, int value, int width) {
  char buf[8];
  for (int k = width - 1; k >= 0; --k) {
    buf[k] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buf, static_cast<size_t>(width));
}

// Takes exactly width digits; a sign, a space or text that ends early gives nullopt.
std::optional<int> ReadDigits(std::string_view text, size_t pos, int width) {
  if (pos + static_cast<size_t>(width) > text.size()) return std::nullopt;
  int value = 0;
  for (int k = 0; k < width; ++k) {
    char c = text[pos + static_cast<size_t>(k)];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute,
                                               int second, int millisecond) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  // The month has to be checked before this line, because DaysInMonth uses it as an index.
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  int64_t days = DaysFromCivil(year, month, day) + kDaysFrom0001To1970;
  int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime(seconds * kTicksPerSecond + millisecond * kTicksPerMs);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
  auto dt = TryFromParts(year, month, day, hour, minute, second, millisecond);
  if (!dt) throw std::out_of_range("DateTime parts do not name an existing moment");
  return *dt;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  // One second more than the whole range. Clamping to it first keeps the multiplication from
  // overflowing, and the constructor then trims the result to the exact end.
  constexpr int64_t kLimit = kMaxTicks / kTicksPerSecond + 1;
  if (seconds > kLimit) seconds = kLimit;
  if (seconds < -kLimit) seconds = -kLimit;
  return DateTime(kUnixEpochTicks + seconds * kTicksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  constexpr int64_t kLimit = kMaxTicks / kTicksPerMs + 1;
  if (milliseconds > kLimit) milliseconds = kLimit;
  if (milliseconds < -kLimit) milliseconds = -kLimit;
  return DateTime(kUnixEpochTicks + milliseconds * kTicksPerMs);
}

// ticks_ is never negative, so plain division and remainder give the day and the time within it.
// Ticks below a millisecond are dropped.
DateTime::Parts DateTime::Split() const {
  Parts p{};
  int64_t days = ticks_ / kTicksPerDay;
  int64_t inDay = ticks_ % kTicksPerDay;
  CivilFromDays(days - kDaysFrom0001To1970, p.year, p.month, p.day);
  int64_t seconds = inDay / kTicksPerSecond;
  p.hour = static_cast<int>(seconds / 3600);
  p.minute = static_cast<int>(seconds / 60 % 60);
  p.second = static_cast<int>(seconds % 60);
  p.millisecond = static_cast<int>(inDay % kTicksPerSecond / kTicksPerMs);
  return p;
}

// Each accessor redoes the full split, so code that needs several parts pays for it several times.
int DateTime::Year() const { return Split().year; }
int DateTime::Month() const { return Split().month; }
int DateTime::Day() const { return Split().day; }
int DateTime::Hour() const { return Split().hour; }
int DateTime::Minute() const { return Split().minute; }
int DateTime::Second() const { return Split().second; }
int DateTime::Millisecond() const { return Split().millisecond; }

int64_t DateTime::ToUnixSeconds() const {
  int64_t t = ticks_ - kUnixEpochTicks;
  int64_t s = t / kTicksPerSecond;
  // Division truncates toward zero, so a fraction before 1970 needs one second less: half a second
  // before the epoch gives s = 0 and a negative remainder, hence -1.
  return (t % kTicksPerSecond < 0) ? s - 1 : s;
}

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN would pass both range tests below and reach llround, which has no meaningful result for
  // it.
  if (std::isnan(seconds)) return *this;
  // Clamp before converting so that huge offsets cannot overflow; the integer addition keeps
  // full tick precision (a double cannot hold today's tick count exactly).
  double delta = seconds * static_cast<double>(kTicksPerSecond);
  constexpr double kSpan = static_cast<double>(kMaxTicks) + 1.0;
  if (delta > kSpan) return MaxValue();
  if (delta < -kSpan) return MinValue();
  return Add(TimeSpan(std::llround(delta)));
}

DateTime DateTime::Add(TimeSpan span) const {
  // Both terms are within about ±2^62, so the sum cannot overflow before clamping.
  int64_t d = span.Ticks();
  // A span longer than the whole range leaves it from any starting point, so the end is returned
  // without adding.
  if (d > kMaxTicks) return MaxValue();
  if (d < -kMaxTicks) return MinValue();
  return DateTime(ticks_ + d);
}

double DateTime::SecondsSince(DateTime other) const { return (*this - other).TotalSeconds(); }

std::string DateTime::ToString(std::string_view format) const {
  Parts p = Split();
  std::string out;
  out.reserve(format.size() + 4);
  for (size_t i = 0; i < format.size();) {
    Token t = NextToken(format, i);
    switch (t.field) {
      case Field::Literal:
        out.push_back(t.literal);
        i += static_cast<size_t>(t.width);
        // Continues the for loop, not the switch; i has already moved past the literal and must
        // not advance again below.
        continue;
      case Field::Year:
        AppendDigits(out, p.year, 4);
        break;
      case Field::Month:
        AppendDigits(out, p.month, 2);
        break;
      case Field::Day:
        AppendDigits(out, p.day, 2);
        break;
      case Field::Hour:
        AppendDigits(out, p.hour, 2);
        break;
      case Field::Minute:
        AppendDigits(out, p.minute, 2);
        break;
      case Field::Second:
        AppendDigits(out, p.second, 2);
        break;
      case Field::Millisecond:
        AppendDigits(out, p.millisecond, 3);
        break;
    }
    i += static_cast<size_t>(t.width);
  }
  return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
  // Fields absent from the format keep these values: "07:30" read with "HH:mm" is 07:30 on
  // 0001-01-01. If a field occurs twice, the later one wins.
  Parts p{1, 1, 1, 0, 0, 0, 0};
  size_t pos = 0;
  for (size_t i = 0; i < format.size();) {
    Token t = NextToken(format, i);
    i += static_cast<size_t>(t.width);
    if (t.field == Field::Literal) {
      if (pos >= text.size() || text[pos] != t.literal) return std::nullopt;
      ++pos;
      continue;
    }
    auto value = ReadDigits(text, pos, t.width);
    if (!value) return std::nullopt;
    pos += static_cast<size_t>(t.width);
    switch (t.field) {
      case Field::Year:
        p.year = *value;
        break;
      case Field::Month:
        p.month = *value;
        break;
      case Field::Day:
        p.day = *value;
        break;
      case Field::Hour:
        p.hour = *value;
        break;
      case Field::Minute:
        p.minute = *value;
        break;
      case Field::Second:
        p.second = *value;
        break;
      case Field::Millisecond:
        p.millisecond = *value;
        break;
      case Field::Literal:
        break;
    }
  }
  if (pos != text.size()) return std::nullopt;
  // Digits alone do not make a date: "2026-02-30" gets this far and is turned down here.
  return TryFromParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
}

std::string DateTime::ToIso8601() const { return ToString("yyyy-MM-dd\\THH:mm:ss.fff\\Z"); }

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
  constexpr std::string_view kSeconds = "yyyy-MM-dd\\THH:mm:ss";
  // Length of the text, not of the format, which has one character more for the backslash.
  constexpr size_t kSecondsLength = 19;
  // Asks for at least one character after the seconds, so rest.back() below is valid.
  if (text.size() < kSecondsLength + 1) return std::nullopt;
  auto whole = ParseExact(text.substr(0, kSecondsLength), kSeconds);
  if (!whole) return std::nullopt;
  std::string_view rest = text.substr(kSecondsLength);
  if (rest.back() != 'Z' && rest.back() != 'z') return std::nullopt;
  rest.remove_suffix(1);
  int64_t fraction = 0;
  if (!rest.empty()) {
    // "." then 1 to 9 digits; digits below the tick are dropped.
    if (rest[0] != '.' || rest.size() < 2 || rest.size() > 10) return std::nullopt;
    // Worth of the current digit in ticks: ".5" adds 5 * 1,000,000. After the seventh digit the
    // scale is 1, then 0, so further digits are checked but add nothing.
    int64_t scale = kTicksPerSecond;
    for (char c : rest.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      scale /= 10;
      fraction += (c - '0') * scale;
    }
  }
  return DateTime(whole->Ticks() + fraction);
}

}  // namespace stk
