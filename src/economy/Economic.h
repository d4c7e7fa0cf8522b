#pragma once
// The currency table of the application object, indexed by CurrencyType.
#include <vector>

#include "core/IAppEconomy.h"
#include "economy/Currency.h"
#include "economy/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class MainScript;

class Economic : public Component, public IAppEconomy {
  STK_COMPONENT(Economic)

 public:
  static void Reflect(TypeBuilder<Economic>& t) { t.Field("Currencies", &Economic::Currencies); }
  ~Economic() override;

  std::vector<Currency> Currencies;

  // Loads every balance, in table order.
  void Init() override;

  // The currencies of the application `main`, or null.
  static Economic* Of(const MainScript* main);

  // Null, with an error line, for an id outside the table.
  Currency* operator[](int id);
  Currency* operator[](CurrencyType type) { return (*this)[static_cast<int>(type)]; }
  Currency* Get(int id) { return (*this)[id]; }
  Currency* Get(CurrencyType type) { return (*this)[type]; }
};

}  // namespace stk
