/*
 * Shows the result of a level and collects its reward on closing. Show fills the objects while the
 * screen is still hidden and activates it last; Close pays through GameScript, hides the screen
 * and lets the reward text rise. Enabling and disabling take and release the hold on rising texts
 * and the modal cover, with this component as the holder.
 */
#include "ui/screen/EndUI.h"

#include <glm/vec3.hpp>

#include "core/IAppScreen.h"
#include "core/MainScript.h"
#include "core/TextFormat.h"
#include "economy/Currency.h"
#include "economy/Economic.h"
#include "gameloop/GameScript.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/screen/PanelFeedback.h"

namespace stk {

STK_REGISTER_COMPONENT(EndUI)

void EndUI::Reflect(TypeBuilder<EndUI>& t) {
  t.Field("winObjects", &EndUI::winObjects)
      .Field("loseObjects", &EndUI::loseObjects)
      .Field("moneyRewardText", &EndUI::moneyRewardText)
      .Field("moneyRewardFormat", &EndUI::moneyRewardFormat)
      .Field("rewardObjects", &EndUI::rewardObjects)
      .Field("paidObjects", &EndUI::paidObjects)
      .Method("Hide", &EndUI::Hide)
      .Method("Close", &EndUI::Close);
}

namespace {

void SetAll(const std::vector<SceneObject*>& objects, bool shown) {
  for (SceneObject* o : objects) {
    if (o) o->SetActive(shown);
  }
}

IAppScreen* AppScreen() {
  MainScript* main = MainScript::Instance;
  return main ? main->Screen() : nullptr;
}

}  // namespace

// Without a level (a screen tried on its own) the reward reads as owed.
bool EndUI::RewardOwed() {
  GameScript* game = GameScript::Instance;
  return !game || !game->LevelEndReward().Paid();
}

void EndUI::Show(bool win) {
  // Text and payment use separate constants; the build fails if they drift apart.
  static_assert(kReward == EndReward::kAmount, "the screen shows the reward the level pays");
  if (moneyRewardText) {
    moneyRewardText->SetText(TextFormat::Apply(moneyRewardFormat, {std::to_string(kReward)}));
  }
  SetAll(winObjects, win);
  SetAll(loseObjects, !win);
  bool owed = RewardOwed();
  SetAll(rewardObjects, owed);
  SetAll(paidObjects, !owed);
  Object()->SetActive(true);
}

void EndUI::Hide() { Object()->SetActive(false); }

void EndUI::Close() {
  // A second press on a screen already hidden must not collect or play a sound again.
  if (!Object()->ActiveSelf()) return;
  GameScript* game = GameScript::Instance;
  // Without a level nothing is paid, although RewardOwed shows the reward as owed; closing then
  // only clicks.
  bool paid = game && game->CollectEndReward();
  // The position is read before hiding, so the text rises from where the reward stood.
  glm::vec3 at =
      moneyRewardText ? moneyRewardText->GetTransform().Position() : GetTransform().Position();
  Hide();  // lets go of the rising texts first, so the reward's own can rise
  PanelFeedback::LightTap();
  if (!paid) {
    PanelFeedback::Sound("ButtonClick");
    return;
  }
  Economic* economic = Economic::Of(MainScript::Instance);
  Currency* currency = economic ? economic->Get(EndReward::kCurrency) : nullptr;
  IAppScreen* screen = AppScreen();
  if (currency && screen) {
    screen->ShowFloatText("+" + currency->GetString(static_cast<float>(EndReward::kAmount)),
                          {at.x, at.y});
  }
  PanelFeedback::Sound("SuccessInteraction");
}

void EndUI::OnEnable() {
  if (IAppScreen* screen = AppScreen()) {
    screen->HoldFloatTexts(this, true);
    screen->CoverForModal(this, true);
  }
}

void EndUI::OnDisable() {
  if (IAppScreen* screen = AppScreen()) {
    screen->HoldFloatTexts(this, false);
    screen->CoverForModal(this, false);
  }
}

// The holder is a raw pointer, so it must be withdrawn before this object is gone.
void EndUI::OnDestroy() { OnDisable(); }

}  // namespace stk
