#include "ui/screen/EndUI.h"

#include "core/TextFormat.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace stk {

STK_REGISTER_COMPONENT(EndUI)

void EndUI::Reflect(TypeBuilder<EndUI>& t) {
  t.Field("winObjects", &EndUI::winObjects)
      .Field("loseObjects", &EndUI::loseObjects)
      .Field("moneyRewardText", &EndUI::moneyRewardText)
      .Field("moneyRewardFormat", &EndUI::moneyRewardFormat)
      .Method("Hide", &EndUI::Hide);
}

void EndUI::Show(bool win) {
  if (moneyRewardText) {
    moneyRewardText->SetText(TextFormat::Apply(moneyRewardFormat, {std::to_string(kReward)}));
  }
  for (SceneObject* o : winObjects) {
    if (o) o->SetActive(win);
  }
  for (SceneObject* o : loseObjects) {
    if (o) o->SetActive(!win);
  }
  Object()->SetActive(true);
}

void EndUI::Hide() { Object()->SetActive(false); }

}  // namespace stk
