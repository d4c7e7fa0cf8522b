#include "ui/screen/MainUI.h"

#include "core/LoadScreen.h"
#include "platform/core/SceneObject.h"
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
      .Field("FloatTextUI", &MainUI::FloatTextUI);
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

STK_REGISTER_COMPONENT(MainUI)

}  // namespace stk
