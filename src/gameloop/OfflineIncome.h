#pragma once
// The income paid for time away from a level: the stored visit time and its text form, the
// whole minutes away, the amount one building earns meanwhile, and the payout of the whole
// town. The level's GameScript starts it (GameScript::StartOfflineIncome).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/DateTime.h"

namespace stk {

class Building;
class Economic;

class OfflineIncome {
 public:
  static constexpr std::int64_t kMaxMinutes = 1440;  // a day away pays as a day

  // "MM/dd/yyyy HH:mm:ss", the culture-free general date-and-time form.
  static std::string FormatVisit(DateTime utc);
  static std::optional<DateTime> ParseVisit(const std::string& text);

  // Whole minutes from `last` to `now`, truncated toward zero (negative when the clock was
  // set back).
  static std::int64_t MinutesAway(DateTime last, DateTime now);

  // mult x ((60 / incomeTime) x minutes x addIncomeTotal x workers), each step in single
  // precision in that order so that payouts match the numbers players have seen.
  static float BuildingAmount(float mult, int incomeTime, std::int64_t minutes,
                              float addIncomeTotal, int workers);

  // Truncates a currency sum toward zero; sums beyond 32 bits pay the largest whole number.
  static std::int32_t ToWhole(float sum);

  // Pays every building's income for `minutes` away into its currency of `economic`: the
  // buildings' amounts summed per currency, each sum of at least one paid as a whole number.
  // Returns the texts of the sums paid, in the currency table's order.
  static std::vector<std::string> Pay(float mult, long long minutes,
                                      const std::vector<Building*>& buildings, Economic& economic);
};

}  // namespace stk
