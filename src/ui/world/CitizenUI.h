#pragma once
// The bubble over a citizen: what it needs or does, and how far its stay has come.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCodec.h"
#include "platform/ui/Text.h"
#include "population/ICitizenBubble.h"

namespace stk {

class CitizenUI : public Component, public ICitizenBubble {
  STK_COMPONENT(CitizenUI)

 public:
  static void Reflect(TypeBuilder<CitizenUI>& t) {
    t.Field("iconImage", &CitizenUI::iconImage).Field("fillImage", &CitizenUI::fillImage);
  }

  Image* iconImage = nullptr;
  Image* fillImage = nullptr;

  void Show() override;
  void Set(stk::Sprite sprite) override;
  void SetFill(float fillAmount) override;
  void Hide() override;
  bool IsShown() const override;
};

}  // namespace stk
