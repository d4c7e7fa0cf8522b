/*
 * One cost line looks its currency up in the application's table at each call, then tests, pays or
 * words its amount there.
 */
#include "economy/GroupPriceData.h"

#include "core/MainScript.h"
#include "economy/Economic.h"
#include "platform/core/Log.h"

namespace stk {

Currency* GroupPriceData::GetCurrency() const {
  MainScript* main = MainScript::Instance;
  stk::Economic* economic = Economic::Of(main);
  STK_GUARD_RETURN(!economic, nullptr,
                   "No currency table to price " + std::string(EnumName(CurrencyType)) + " [!!!]");
  return economic->Get(CurrencyType);
}

bool GroupPriceData::Check(bool allert) const {
  Currency* c = GetCurrency();
  // Without a currency the line counts as unpayable, while Spend does nothing and ToString gives
  // an empty text.
  return c && c->CheckEnough(Cost, allert);
}

void GroupPriceData::Spend() const {
  if (Currency* c = GetCurrency()) c->SetValue(c->Value() - static_cast<float>(Cost));
}

std::string GroupPriceData::ToString() const {
  Currency* c = GetCurrency();
  return c ? c->GetPriceString(static_cast<float>(Cost)) : std::string();
}

}  // namespace stk
