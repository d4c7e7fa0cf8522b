/*
 * Shows a message at a screen position and hides it after a delay run by one coroutine, whose
 * handle also tells whether the box is showing. Show replaces a running delay, and Hide cuts it
 * short.
 */
#include "ui/AllertUI.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace stk {

void AllertUI::Reflect(TypeBuilder<AllertUI>&) {}

void AllertUI::Init() { Object()->SetActive(false); }

void AllertUI::Show(const std::string& text, glm::vec2 screenPos, float hideTime) {
  if (_hideCor.IsRunning()) StopRoutine(_hideCor);
  GetTransform().SetPosition({screenPos.x, screenPos.y, 0});
  text_ = text;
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

Routine AllertUI::C_Show(float hideTime) {
  float s = 0;
  while (s < 1) {
    co_await NextFrame();
    // Adds the elapsed share: with hideTime 2 and frames of 0.5, four frames reach 1. A hideTime
    // of 0 or less ends after one frame without dividing by it.
    s += hideTime > 0 ? Time::DeltaTime() / hideTime : 1.0f;
  }
  Object()->SetActive(false);
  _hideCor = nullptr;
}

STK_REGISTER_COMPONENT(AllertUI)

}  // namespace stk
