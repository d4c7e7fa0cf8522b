/*
 * Pointer input becomes a fraction, the fraction a value, and Set then clamps it, stores it, moves
 * the visuals and raises the event. Awake clamps the starting value and updates the visuals
 * without an event. The bounds may be given in either order.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/PointerEventData.h"
#include "platform/core/SceneObject.h"

namespace stk {

STK_REGISTER_COMPONENT(Slider)

void Slider::Awake() {
  value = Clamp(value);
  UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
  if (minValue == maxValue) return 0.0f;
  // Also holds with the bounds swapped: from 10 down to 0, a value of 7.5 gives -2.5 / -10, or
  // 0.25.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  // Rounding can step outside fractional bounds: in 0.2 to 2.6, a value of 2.6 rounds to 3 and is
  // brought back to 2.
  return wholeNumbers ? std::clamp(std::round(v), std::ceil(lo), std::floor(hi)) : v;
}

bool Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return false;
  float next = Clamp(v);
  // An unchanged value stops here, so a drag that stays on the same whole number raises no further
  // events.
  if (next == value) return false;
  value = next;
  UpdateVisuals();
  // Raised last, so listeners see the new value and the moved anchors.
  if (notify) onValueChanged.Invoke(value);
  return true;
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (fillRect) {
    glm::vec2 lo = fillRect->anchorMin, hi = fillRect->anchorMax;
    // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the anchors across the axis
    // are kept.
    lo[axis] = reversed ? 1.0f - t : 0.0f;
    hi[axis] = reversed ? 1.0f : t;
    fillRect->anchorMin = lo;
    fillRect->anchorMax = hi;
  }
  if (handleRect) {
    glm::vec2 lo = handleRect->anchorMin, hi = handleRect->anchorMax;
    lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
    handleRect->anchorMin = lo;
    handleRect->anchorMax = hi;
  }
}

void Slider::OnPointerDown(PointerEventData& e) { SetFromPointer(e); }

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

void Slider::SetFromPointer(const PointerEventData& e) {
  if (!interactable) return;
  auto* rt = Object()->GetComponent<RectTransform>();
  if (!rt) return;
  // The pointer in the slider's own rectangle, as a fraction along its axis.
  Rect r = rt->LocalRect();
  glm::vec3 local = GetTransform().InverseTransformPoint({e.position, GetTransform().Position().z});
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float length = vertical ? r.height : r.width;
  if (!(length > 0)) return;
  // Measured from the rectangle's low edge: with r.x at -100, a width of 200 and local.x at 50, t
  // is 0.75.
  float t = ((vertical ? local.y - r.y : local.x - r.x)) / length;
  SetNormalizedValue(reversed ? 1.0f - t : t);
}

}  // namespace stk
