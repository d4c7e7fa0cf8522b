#pragma once
// A price: cost lines in one or more currencies, tested, paid and shown in order. A price
// without lines, or whose lines are all 0, is free.
#include <string>
#include <vector>

#include "economy/GroupPriceData.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

struct GroupPrice {
  std::vector<GroupPriceData> Data;

  static constexpr const char* kFree = "FREE";

  static void Reflect(RecordBuilder<GroupPrice>& r) { r.Field("Data", &GroupPrice::Data); }

  // Stops at the first line that cannot be paid, so at most one warning is shown.
  bool Check(bool allert) const;
  // No test here: callers check first.
  void Spend() const;
  std::vector<std::string> GetAllCosts() const;
};

}  // namespace stk
