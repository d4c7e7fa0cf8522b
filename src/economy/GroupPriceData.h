#pragma once
// One cost line of a price: an amount of one currency.
#include <string>

#include "economy/CurrencyType.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

struct Currency;

struct GroupPriceData {
  stk::CurrencyType CurrencyType = stk::CurrencyType::Food;
  int Cost = 0;

  static void Reflect(RecordBuilder<GroupPriceData>& r) {
    r.Field("CurrencyType", &GroupPriceData::CurrencyType).Field("Cost", &GroupPriceData::Cost);
  }

  // The application's currency of this line, or null when there is none.
  Currency* GetCurrency() const;
  bool Check(bool allert) const;
  void Spend() const;
  std::string ToString() const;
};

}  // namespace stk
