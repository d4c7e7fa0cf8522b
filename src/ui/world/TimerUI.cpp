/*
 * Writes the time as compact text and the progress as an image fill, skipping whichever widget is
 * not bound.
 */
#include "ui/world/TimerUI.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/world/DurationText.h"

namespace stk {

STK_REGISTER_COMPONENT(TimerUI)

void TimerUI::SetTime(std::uint64_t seconds) {
  if (timerText) timerText->SetText(DurationText::Compact(seconds));
}

void TimerUI::SetFill(float fillAmount) {
  if (fillImage) fillImage->SetFillAmount(fillAmount);
}

}  // namespace stk
