/*
 * Turns the time since the last visit into currency. MinutesAway measures the gap between two
 * visits, BuildingAmount prices it for one building, and Pay sums those amounts per currency, cuts
 * each sum to a whole number with ToWhole and adds it to the balance. Pay uses the minutes as
 * given and does not apply kMaxMinutes itself.
 */
#include "gameloop/OfflineIncome.h"

#include <cmath>
#include <limits>

#include "buildings/Building.h"
#include "economy/Currency.h"
#include "economy/Economic.h"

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
  // With mult 0.5, a 30-second cycle, 10 minutes, 3 income and 2 workers: 2 cycles a minute, 20
  // cycles, 60, 120, and 60 after mult.
  float perMinute = 60.0f / static_cast<float>(cycle);
  float amount = perMinute * static_cast<float>(minutes);
  amount = amount * addIncomeTotal;
  amount = amount * static_cast<float>(workers);
  return mult * amount;
}

std::int32_t OfflineIncome::ToWhole(float sum) {
  if (std::isnan(sum)) return 0;
  float whole = std::trunc(sum);
  // Converting an out-of-range float to an integer is undefined, so the limits are tested first.
  // The largest 32-bit integer has no exact float, hence the comparison with 2 to the power 31.
  if (whole >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (whole <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(whole);
}

std::vector<std::string> OfflineIncome::Pay(float mult, long long minutes,
                                            const std::vector<Building*>& buildings,
                                            Economic& economic) {
  std::vector<float> sums(economic.Currencies.size(), 0.0f);
  for (Building* b : buildings) {
    if (!b) continue;
    float amount = BuildingAmount(mult, b->IncomeTime(), minutes, b->AddIncomeTotal(),
                                  b->CitizensCount.Value());
    Currency* currency = b->IncomeCurrency();
    for (std::size_t j = 0; j < economic.Currencies.size(); ++j) {
      // Currencies are matched by address, so a building whose currency is not an element of this
      // table adds to no sum.
      if (&economic.Currencies[j] == currency) {
        sums[j] += amount;
        break;
      }
    }
  }
  std::vector<std::string> lines;
  for (std::size_t j = 0; j < sums.size(); ++j) {
    // The test is on the sum, not on each building: two buildings earning 0.6 each pay 1 together.
    // Smaller sums are dropped, not carried over.
    if (sums[j] < 1) continue;
    int whole = ToWhole(sums[j]);
    Currency& c = economic.Currencies[j];
    c.SetValue(c.Value() + static_cast<float>(whole));
    lines.push_back(c.GetString(static_cast<float>(whole)));
  }
  return lines;
}

}  // namespace stk
