#include "ui/screen/CurrencyUI.h"

#include "core/MainScript.h"
#include "economy/Economic.h"
#include "platform/ui/Text.h"

namespace stk {

void CurrencyUI::Reflect(TypeBuilder<CurrencyUI>& t) {
  t.Field("currencyType", &CurrencyUI::currencyType).Field("moneyText", &CurrencyUI::moneyText);
}

void CurrencyUI::OnEnable() {
  MainScript* main = MainScript::Instance;
  stk::Economic* economic = Economic::Of(main);
  currency_ = economic ? economic->Get(currencyType) : nullptr;
  if (!currency_) return;
  listener_ = currency_->Data.OnChange.AddListener([this](float v) { Set(v); });
  Set(currency_->Value());
}

void CurrencyUI::OnDisable() {
  if (currency_) currency_->Data.OnChange.RemoveListener(listener_);
  currency_ = nullptr;
}

void CurrencyUI::Set(float value) {
  if (moneyText && currency_) moneyText->SetText(currency_->GetString(value));
}

STK_REGISTER_COMPONENT(CurrencyUI)

}  // namespace stk
