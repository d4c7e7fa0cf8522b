/*
 * Declares the timer component that BuildingWorldUI drives. Time and fill are set separately and
 * neither is derived from the other, so the caller keeps them in step.
 */
#pragma once
// A time-left plate: compact text and a fill.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stk {

class TimerUI : public Component {
  STK_COMPONENT(TimerUI)

 public:
  static void Reflect(TypeBuilder<TimerUI>& t) {
    t.Field("fillImage", &TimerUI::fillImage).Field("timerText", &TimerUI::timerText);
  }

  Image* fillImage = nullptr;
  Text* timerText = nullptr;

  void SetTime(std::uint64_t seconds);
  void SetFill(float fillAmount);
};

}  // namespace stk
