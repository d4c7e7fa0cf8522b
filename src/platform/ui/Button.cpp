/*
 * Turns pointer events into a pressed flag for tinting, and clicks into onClick.
 */
#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace stk {

STK_REGISTER_COMPONENT(Button)

void Button::Press() {
  if (!interactable || !IsActiveAndEnabled()) return;
  onClick.Invoke();
}

Graphic* Button::TintTarget() const {
  return targetGraphic ? targetGraphic : Object()->GetComponent<Graphic>();
}

// Disabled wins even when interactable went off mid-press and pressed_ is still set.
Color Button::CurrentTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

// Turning interactable on mid-press does not bring the pressed tint.
void Button::OnPointerDown(PointerEventData&) { pressed_ = interactable; }

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace stk
