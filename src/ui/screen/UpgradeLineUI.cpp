/*
 * Shows one building upgrade with its icon, name, level, progress and price, and lets the player
 * buy the next level. Set binds the upgrade and fills the line. A successful click redraws it and
 * then tells the owning panel, while UpdatePrice can refresh the price and button alone.
 */
#include "ui/screen/UpgradeLineUI.h"

#include "buildings/BuildingUpgrade.h"
#include "core/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/screen/BuildingUI.h"
#include "ui/screen/PanelFeedback.h"

namespace stk {

STK_REGISTER_COMPONENT(UpgradeLineUI)

void UpgradeLineUI::Reflect(TypeBuilder<UpgradeLineUI>& t) {
  t.Field("iconImage", &UpgradeLineUI::iconImage)
      .Field("levelTextField", &UpgradeLineUI::levelTextField)
      .Field("nameTextField", &UpgradeLineUI::nameTextField)
      .Field("fillImage", &UpgradeLineUI::fillImage)
      .Field("upgradeBtn", &UpgradeLineUI::upgradeBtn)
      .Field("costSeparator", &UpgradeLineUI::costSeparator)
      .Field("upgradePriceTextField", &UpgradeLineUI::upgradePriceTextField)
      .Field("levelFormat", &UpgradeLineUI::levelFormat)
      .Method("UpgradeClick", &UpgradeLineUI::UpgradeClick);
}

void UpgradeLineUI::Set(BuildingUpgrade* buildingUpgrade) {
  _currentBuildingUpgrade = buildingUpgrade;
  // A null upgrade is still stored: the old texts stay on screen, but later updates do nothing and
  // a click is refused.
  if (!buildingUpgrade) return;
  PanelFeedback::SetText(nameTextField, buildingUpgrade->Name);
  UpdateInfo();
}

void UpgradeLineUI::UpdateInfo() {
  BuildingUpgrade* u = _currentBuildingUpgrade;
  if (!u) return;
  if (iconImage) {
    const UpgradeData* data = u->CurrentLevelData();
    iconImage->sprite = data ? data->Sprite : kNoSprite;
  }
  if (fillImage) fillImage->SetFillAmount(u->Percent());
  // Shown one higher than stored, so level 0 reads as 1.
  PanelFeedback::SetText(levelTextField,
                         TextFormat::Apply(levelFormat, {std::to_string(u->Level.Value() + 1)}));
  UpdatePrice();
}

void UpgradeLineUI::UpdatePrice() {
  BuildingUpgrade* u = _currentBuildingUpgrade;
  if (!u) return;
  // A maxed upgrade and one without a next price end the same way: button off, "MAX" as the price.
  const GroupPrice* next = u->IsMaxed() ? nullptr : u->NextPrice();
  if (!next) {
    PanelFeedback::SetInteractable(upgradeBtn, false);
    PanelFeedback::SetText(upgradePriceTextField, "MAX");
    return;
  }
  // Enabled without checking whether the price can be paid; the result of TryUpgrade decides on
  // the click.
  PanelFeedback::SetInteractable(upgradeBtn, true);
  PanelFeedback::SetText(upgradePriceTextField,
                         BuildingUI::Join(next->GetAllCosts(), costSeparator));
}

void UpgradeLineUI::UpgradeClick() {
  if (!_currentBuildingUpgrade || !_currentBuildingUpgrade->TryUpgrade()) {
    PanelFeedback::Refused();
    return;
  }
  UpdateInfo();
  if (_panel) _panel->UpdateAfterUpgrade();
  PanelFeedback::LightTap();
  PanelFeedback::Sound("SuccessInteraction");
}

}  // namespace stk
