/*
 * Passes the application's requests for alerts, rising texts and modal covering on to the widgets
 * of the root screen. A widget left out of the layout drops its request silently. Init comes
 * first, because ScreenCanvas returns null until it has run.
 */
#include "ui/screen/MainUI.h"

#include <algorithm>
#include "core/LoadScreen.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "ui/screen/AllertUI.h"
#include "ui/screen/FloatTextUI.h"

namespace stk {

namespace {
constexpr float kAllertSeconds = 2.0f;
}  // namespace

void MainUI::Reflect(TypeBuilder<MainUI>& t) {
  t.Field("loadScreen", &MainUI::loadScreen)
      .Field("AllertUI", &MainUI::AllertUI)
      .Field("FloatTextUI", &MainUI::FloatTextUI)
      .Field("coveredByModals", &MainUI::coveredByModals);
}

void MainUI::Init() {
  Canvas = Object()->GetComponent<stk::Canvas>();
  if (loadScreen) loadScreen->Init();
  if (AllertUI) AllertUI->Init();
}

void MainUI::ShowAlert(const std::string& text) {
  if (!AllertUI) return;
  glm::vec3 at = GetTransform().Position();
  AllertUI->Show(text, {at.x, at.y}, kAllertSeconds);
}

void MainUI::ShowFloatText(const std::string& text, glm::vec2 screenPoint) {
  if (FloatTextUI) FloatTextUI->Show(text, screenPoint);
}

void MainUI::HoldFloatTexts(const void* holder, bool held) {
  if (FloatTextUI) FloatTextUI->Hold(holder, held);
}

// The holders act as a set of identities: covering twice counts once, and releasing a stranger
// changes nothing. The buttons wake only when the last holder goes, so with two modals open,
// closing one leaves them off.
void MainUI::CoverForModal(const void* holder, bool covered) {
  auto at = std::find(_modalHolders.begin(), _modalHolders.end(), holder);
  if (covered && at == _modalHolders.end()) _modalHolders.push_back(holder);
  if (!covered && at != _modalHolders.end()) _modalHolders.erase(at);
  for (Button* button : coveredByModals) {
    if (button) button->SetInteractable(_modalHolders.empty());
  }
}

STK_REGISTER_COMPONENT(MainUI)

}  // namespace stk
