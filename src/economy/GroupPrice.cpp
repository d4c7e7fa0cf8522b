/*
 * Prices of several cost lines are tested, paid and worded by handing each line on to
 * GroupPriceData.
 */
#include "economy/GroupPrice.h"

namespace stk {

bool GroupPrice::Check(bool allert) const {
  for (const GroupPriceData& line : Data) {
    if (!line.Check(allert)) return false;
  }
  return true;
}

void GroupPrice::Spend() const {
  for (const GroupPriceData& line : Data) line.Spend();
}

std::vector<std::string> GroupPrice::GetAllCosts() const {
  // Summed as long long, since several large int costs could overflow an int.
  long long sum = 0;
  for (const GroupPriceData& line : Data) sum += line.Cost;
  if (Data.empty() || sum == 0) return {kFree};
  std::vector<std::string> texts;
  for (const GroupPriceData& line : Data) texts.push_back(line.ToString());
  return texts;
}

}  // namespace stk
