#pragma once
// A value between minValue and maxValue set by pressing and dragging along the slider's
// rectangle. The fill and handle rectangles, if given, follow the value through their
// anchors. Changes by the player and by SetValue raise onValueChanged; SetValueWithoutNotify
// does not.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace stk {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
STK_ENUM(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")

class Slider : public Component {
  STK_COMPONENT(Slider)
 public:
  static void Reflect(TypeBuilder<Slider>& t) {
    t.Field("interactable", &Slider::interactable)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
  }

  bool interactable = true;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  Event<float> onValueChanged;

  void Awake() override;

  float Value() const { return value; }
  // Clamped to the range (and rounded with wholeNumbers); not-a-number is ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0 at minValue, 1 at maxValue.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  bool TakesPointerInput() const override { return true; }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  bool Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& e);
};

}  // namespace stk
