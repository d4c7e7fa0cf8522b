/*
 * Joins the income texts into one line and shows them on a screen that works as a modal. Show and
 * Hide only switch the object; the enable and disable hooks then hold or release the rising texts
 * and the application's buttons, so the hold follows the object's state however it is switched.
 */
#include "ui/screen/PassiveIncomeUI.h"

#include "core/IAppScreen.h"
#include "core/MainScript.h"
#include "gameloop/LevelMedia.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/screen/PanelFeedback.h"

namespace stk {

STK_REGISTER_COMPONENT(PassiveIncomeUI)

void PassiveIncomeUI::Reflect(TypeBuilder<PassiveIncomeUI>& t) {
  t.Field("separator", &PassiveIncomeUI::separator)
      .Field("income", &PassiveIncomeUI::income)
      .Method("Hide", &PassiveIncomeUI::Hide);
}

void PassiveIncomeUI::Init() { Object()->SetActive(false); }

// The text is rebuilt from empty, so nothing of the last report remains. With the default
// separator, "5" and "7" become "5 7"; an empty list still opens the screen, with an empty text.
void PassiveIncomeUI::Show(const std::vector<std::string>& incomeTexts) {
  _shown.clear();
  for (std::size_t i = 0; i < incomeTexts.size(); ++i) {
    if (i > 0) _shown += separator;
    _shown += incomeTexts[i];
  }
  if (income) income->SetText(_shown);
  Object()->SetActive(true);
}

void PassiveIncomeUI::Hide() {
  Object()->SetActive(false);
  LevelMedia::LightTap();
  PanelFeedback::Sound("ButtonClick");
}

namespace {

// No rising text over the screen, and the application's buttons covered while it is open.
void HoldFloatTexts(const void* holder, bool held) {
  MainScript* main = MainScript::Instance;
  if (IAppScreen* screen = main ? main->Screen() : nullptr) {
    screen->HoldFloatTexts(holder, held);
    screen->CoverForModal(holder, held);
  }
}

}  // namespace

void PassiveIncomeUI::OnEnable() { HoldFloatTexts(this, true); }
void PassiveIncomeUI::OnDisable() { HoldFloatTexts(this, false); }
// Releasing again after OnDisable does no harm to the covered buttons, since MainUI::CoverForModal
// ignores a holder it no longer has.
void PassiveIncomeUI::OnDestroy() { HoldFloatTexts(this, false); }

}  // namespace stk
