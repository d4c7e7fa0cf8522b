#include "economy/Currency.h"

#include "core/MainScript.h"
#include "core/TextFormat.h"
#include "platform/services/Haptics.h"
#include "ui/screen/AllertUI.h"
#include "ui/screen/MainUI.h"

namespace stk {

namespace {

constexpr float kAllertSeconds = 2.0f;

void ShowNotEnough(const std::string& name) {
  if (auto* haptics = Engine::Get().Service<Haptics>()) haptics->WarningPattern();
  MainScript* main = MainScript::Instance;
  if (!main || !main->MainUI || !main->MainUI->AllertUI) return;
  glm::vec3 at = main->MainUI->GetTransform().Position();
  main->MainUI->AllertUI->Show(Currency::kNotEnough + name, {at.x, at.y}, kAllertSeconds);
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
  const Color& color = price <= Value() ? enoughColor : notEnoughColor;
  std::string amount = TextFormat::General(Value()) + "/" + TextFormat::General(price);
  std::string text = TextFormat::Apply(Format, {amount});
  return TextFormat::Apply(FormatWithCurrent, {HexRgb(color), text});
}

std::string Currency::HexRgb(const Color& c) {
  return Color{c.r, c.g, c.b, 1}.ToHex().substr(1);
}

}  // namespace stk
