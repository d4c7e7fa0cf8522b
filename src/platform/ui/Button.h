#pragma once
// A pressable widget. A press is a click when the pointer goes down and comes up on the same
// button; a button that is not interactable still takes the pointer (nothing under it sees
// the press) but does not click. The target graphic is tinted by state for the renderer.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Graphic.h"

namespace stk {

class Button : public Component {
  STK_COMPONENT(Button)
 public:
  static void Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
  }

  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // none: the first graphic on the button's object
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Event<> onClick;

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool on) { interactable = on; }
  // Clicks as a press would: only when interactable and active.
  void Press();
  bool IsPressed() const { return pressed_; }
  // The graphic the tint applies to.
  Graphic* TintTarget() const;
  // Multiplies the target graphic's colour when drawn.
  Color CurrentTint() const;

  bool TakesPointerInput() const override { return true; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace stk
