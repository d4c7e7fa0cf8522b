#pragma once
// The one health bar (citizens, zombies, the wall panel): a fill, an optional text, and a
// trailing bar of lost health that holds, shrinks, and then hides the whole bar.
#include <string>

#include "actors/IHealthBar.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stk {

class HealthUI : public Component, public IHealthBar {
  STK_COMPONENT(HealthUI)

 public:
  static void Reflect(TypeBuilder<HealthUI>& t) {
    t.Field("fillImage", &HealthUI::fillImage)
        .Field("textField", &HealthUI::textField)
        .Field("isMaxFormat", &HealthUI::isMaxFormat)
        .Field("maxFormat", &HealthUI::maxFormat)
        .Field("shortFormat", &HealthUI::shortFormat)
        .Field("effectImage", &HealthUI::effectImage)
        .Field("effectDelay", &HealthUI::effectDelay)
        .Field("effectTime", &HealthUI::effectTime)
        .Field("hideAfter", &HealthUI::hideAfter);
  }

  Image* fillImage = nullptr;
  Text* textField = nullptr;
  bool isMaxFormat = true;
  std::string maxFormat = "{0}/{1}";
  std::string shortFormat = "{0} HP";
  Image* effectImage = nullptr;
  float effectDelay = 0.5f;
  float effectTime = 1.0f;
  float hideAfter = 1.0f;  // negative: stays shown
  RoutineHandle effectCor;

  void Set(float currentHealth, float maxHealth) override;
  void HideBar() override;
  void OnDisable() override;
  Routine C_Effect();

 private:
  float HealthFill() const;
};

}  // namespace stk
