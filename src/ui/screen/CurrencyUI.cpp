#include "ui/screen/CurrencyUI.h"

#include <algorithm>
#include <cmath>

#include "core/MainScript.h"
#include "economy/Economic.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"

namespace stk {

void CurrencyUI::Reflect(TypeBuilder<CurrencyUI>& t) {
  t.Field("currencyType", &CurrencyUI::currencyType)
      .Field("moneyText", &CurrencyUI::moneyText)
      .Field("minWidth", &CurrencyUI::minWidth)
      .Field("padding", &CurrencyUI::padding);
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
  if (!moneyText || !currency_) return;
  // Whole units: a balance left with a fraction (a wall repair charges one) shows what it
  // holds in full, so a price it seems to meet it does meet.
  moneyText->SetText(currency_->GetString(std::floor(value)));
  FitToText();
}

void CurrencyUI::FitToText() {
  auto* pill = Object()->GetComponent<RectTransform>();
  if (!pill || !moneyText) return;
  std::optional<glm::vec2> text = TextMetrics::Size(*moneyText);
  if (!text) return;  // nothing to measure with: the scene's width stands
  const float width = std::max(minWidth, std::ceil(text->x + padding));
  if (pill->sizeDelta.x != width) pill->SetSizeDelta({width, pill->sizeDelta.y});
}

STK_REGISTER_COMPONENT(CurrencyUI)

}  // namespace stk
