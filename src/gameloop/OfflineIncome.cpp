#include "gameloop/OfflineIncome.h"

#include <cmath>
#include <limits>

namespace stk {

namespace {
constexpr const char* kVisitFormat = "MM/dd/yyyy HH:mm:ss";
}

std::string OfflineIncome::FormatVisit(DateTime utc) { return utc.ToString(kVisitFormat); }

std::optional<DateTime> OfflineIncome::ParseVisit(const std::string& text) {
  return DateTime::ParseExact(text, kVisitFormat);
}

std::int64_t OfflineIncome::MinutesAway(DateTime last, DateTime now) {
  // Integer division truncates toward zero, like a whole-minute count of a signed span.
  return (now - last).Ticks() / TimeSpan::kTicksPerMinute;
}

float OfflineIncome::BuildingAmount(float mult, int incomeTime, std::int64_t minutes,
                                    float addIncomeTotal, int workers) {
  // A zero cycle would divide by zero; a cycle is at least one second.
  int cycle = incomeTime < 1 ? 1 : incomeTime;
  float perMinute = 60.0f / static_cast<float>(cycle);
  float amount = perMinute * static_cast<float>(minutes);
  amount = amount * addIncomeTotal;
  amount = amount * static_cast<float>(workers);
  return mult * amount;
}

std::int32_t OfflineIncome::ToWhole(float sum) {
  if (std::isnan(sum)) return 0;
  float whole = std::trunc(sum);
  if (whole >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (whole <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(whole);
}

}  // namespace stk
