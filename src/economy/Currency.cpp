/*
 * Checks a balance against a price, warning the player on request, and builds the rich text that
 * shows amounts and prices. The texts pass through the currency's own format strings, so their
 * look is set by data.
 */
#include "economy/Currency.h"

#include <cmath>

#include "core/IAppScreen.h"
#include "core/MainScript.h"
#include "core/TextFormat.h"
#include "platform/services/Haptics.h"

namespace stk {

namespace {

void ShowNotEnough(const std::string& name) {
  if (auto* haptics = Engine::Get().Service<Haptics>()) haptics->WarningPattern();
  MainScript* main = MainScript::Instance;
  if (IAppScreen* screen = main ? main->Screen() : nullptr)
    screen->ShowAlert(Currency::kNotEnough + name);
}

}  // namespace

bool Currency::CheckEnough(int price, bool allert) {
  bool enough = Value() >= static_cast<float>(price);
  if (enough || !allert) return enough;
  ShowNotEnough(Name);
  return false;
}

std::string Currency::GetString(float value) const {
  return TextFormat::Apply(Format, {TextFormat::General(value)});
}

std::string Currency::GetPriceString(float price) const {
  // Compares the unrounded balance. With the default formats and colours, balance 120.7 and price
  // 50 give "120/50 <sprite=0>" wrapped in colour FFFFFF; price 121 turns it FF0000.
  const Color& color = price <= Value() ? enoughColor : notEnoughColor;
  // The balance in whole units, as the counters show it (prices are whole).
  std::string amount = TextFormat::General(std::floor(Value())) + "/" + TextFormat::General(price);
  std::string text = TextFormat::Apply(Format, {amount});
  return TextFormat::Apply(FormatWithCurrent, {HexRgb(color), text});
}

std::string Currency::HexRgb(const Color& c) { return Color{c.r, c.g, c.b, 1}.ToHex().substr(1); }

}  // namespace stk
