#pragma once
// A currency counter: shows one balance and follows its changes while active. Its own
// rectangle (the pill behind the number) is widened to the text, so a balance of any length
// stays inside it with its icon.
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
  float minWidth = 120.0f;  // the pill's width with a short balance, in canvas units
  float padding = 32.0f;    // room left and right of the text together, in canvas units

  void OnEnable() override;
  void OnDisable() override;
  void Set(float value);
  // Widens or narrows the pill to the text shown (not below minWidth).
  void FitToText();

 private:
  Currency* currency_ = nullptr;
  ListenerId listener_ = 0;
};

}  // namespace stk
