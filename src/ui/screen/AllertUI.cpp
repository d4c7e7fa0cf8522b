/*
 * Plays a message on one scene object: Show places it, sets the text and starts a routine that
 * moves and scales it frame by frame and then hides it. _hideCor holds the running routine, so it
 * both tells whether a message is showing and lets a new Show or a Hide stop the old one.
 */
#include "ui/screen/AllertUI.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace stk {

void AllertUI::Reflect(TypeBuilder<AllertUI>& t) {
  t.Field("scaleCurve", &AllertUI::scaleCurve)
      .Field("upCurve", &AllertUI::upCurve)
      .Field("textField", &AllertUI::textField);
}

void AllertUI::Init() {
  _rect = Object()->GetComponent<RectTransform>();
  Object()->SetActive(false);
}

const std::string& AllertUI::ShownText() const {
  static const std::string none;
  return textField ? textField->text : none;
}

void AllertUI::Show(const std::string& text, glm::vec2 screenPos, float hideTime) {
  if (_hideCor.IsRunning()) StopRoutine(_hideCor);
  // Must come before the routine starts, since C_Show takes the anchored position set here as the
  // base of the rise.
  PlaceAt(screenPos);
  if (textField) textField->SetText(text);
  Object()->SetActive(true);
  _hideCor = StartRoutine(C_Show(hideTime));
}

void AllertUI::Hide() {
  if (_hideCor.IsRunning()) {
    StopRoutine(_hideCor);
    _hideCor = nullptr;
  }
  Object()->SetActive(false);
}

float AllertUI::ScaleAt(float s) const { return scaleCurve.Evaluate(s); }
float AllertUI::UpAt(float s) const { return upCurve.Evaluate(s); }

// Screen position through the Transform; the rectangle takes it back into its anchored
// position, which the curves then move from.
void AllertUI::PlaceAt(glm::vec2 screenPos) {
  if (_rect) _rect->LocalRect();
  GetTransform().SetPosition({screenPos.x, screenPos.y, 0});
  if (_rect) _rect->LocalRect();
}

void AllertUI::Apply(glm::vec2 start, float s) {
  if (_rect) _rect->SetAnchoredPosition(start + glm::vec2(0, UpAt(s)));
  float k = ScaleAt(s);
  GetTransform().SetLocalScale({k, k, k});
}

Routine AllertUI::C_Show(float hideTime) {
  float s = 0;
  glm::vec2 start = _rect ? _rect->anchoredPosition : glm::vec2(0);
  while (true) {
    Apply(start, s);
    if (s >= 1) break;
    co_await NextFrame();
    // With hideTime 2 and frames of 0.5 s, s goes 0, 0.25, 0.5, 0.75, 1 and the box hides after
    // four frames; a hideTime of zero or less ends it on the next frame.
    s += hideTime > 0 ? Time::DeltaTime() / hideTime : 1.0f;
  }
  Object()->SetActive(false);
  _hideCor = nullptr;
}

STK_REGISTER_COMPONENT(AllertUI)

}  // namespace stk
