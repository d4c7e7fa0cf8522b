#include "ui/screen/MainUI.h"

#include "core/LoadScreen.h"
#include "ui/screen/AllertUI.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "ui/screen/FloatTextUI.h"

namespace stk {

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

STK_REGISTER_COMPONENT(MainUI)

}  // namespace stk
