/*
 * Turns the seconds left and the full interval into a countdown text, a fill and a marker
 * position. Fill and marker share one progress value, which grows towards 1 as the time runs out.
 * Each widget is optional and is skipped when it is not set.
 */
#include "ui/screen/WaveUI.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/world/DurationText.h"

namespace stk {

STK_REGISTER_COMPONENT(WaveUI)

void WaveUI::Reflect(TypeBuilder<WaveUI>& t) {
  t.Field("targetTransform", &WaveUI::targetTransform)
      .Field("startPoint", &WaveUI::startPoint)
      .Field("endPoint", &WaveUI::endPoint)
      .Field("fill", &WaveUI::fill)
      .Field("text", &WaveUI::text)
      .Field("hideUntilSet", &WaveUI::hideUntilSet);
}

void WaveUI::Awake() {
  // Set may come before Awake; given_ then keeps the timer from being hidden again.
  if (hideUntilSet && !given_) Object()->SetActive(false);
}

void WaveUI::Set(float current, int max) {
  given_ = true;
  if (hideUntilSet && !Object()->ActiveSelf()) Object()->SetActive(true);
  // 12.9 seconds read as 12. Negative time reads as 0, since converting a negative float to an
  // unsigned type is undefined.
  float left = std::trunc(current);
  std::uint64_t whole = left > 0 ? static_cast<std::uint64_t>(left) : 0;
  if (text) text->SetText(DurationText::Compact(whole));
  // A zero interval is a level-data fault; it reads as a wave that is due.
  float p = max > 0 ? 1.0f - current / static_cast<float>(max) : 1.0f;
  // The image keeps its fill within 0..1 itself.
  if (fill) fill->SetFillAmount(p);
  // With 15 of 60 seconds left, p is 0.75 and the marker stands three quarters of the way from
  // startPoint to endPoint. The clamp keeps it between them when current is negative or above max.
  if (targetTransform && startPoint && endPoint) {
    glm::vec3 a = startPoint->GetTransform().Position();
    glm::vec3 b = endPoint->GetTransform().Position();
    targetTransform->GetTransform().SetPosition(glm::mix(a, b, std::clamp(p, 0.0f, 1.0f)));
  }
}

}  // namespace stk
