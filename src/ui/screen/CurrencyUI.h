#pragma once
// A currency counter: shows one balance and follows its changes while active.
#include "economy/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Text;
struct Currency;

class CurrencyUI : public Component {
  STK_COMPONENT(CurrencyUI)

 public:
  static void Reflect(TypeBuilder<CurrencyUI>& t);

  CurrencyType currencyType = CurrencyType::Food;
  Text* moneyText = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void Set(float value);

 private:
  Currency* currency_ = nullptr;
  ListenerId listener_ = 0;
};

}  // namespace stk
