/*
 * Fills the plate from a building's sprite and stage, and passes build progress on to its timer.
 * Init sets the picture and then shares UpdateInfo, which can be called alone when the stage
 * changes. Picture, level text and timer are optional, and missing ones are skipped.
 */
#include "ui/world/BuildingWorldUI.h"

#include "buildings/Building.h"
#include "core/TextFormat.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stk {

STK_REGISTER_COMPONENT(BuildingWorldUI)

void BuildingWorldUI::Init(Building* building) {
  if (!building) return;
  // A building without a sprite leaves the authored picture in place.
  if (iconImage && HasSprite(building->Sprite)) iconImage->sprite = building->Sprite;
  UpdateInfo(building);
}

void BuildingWorldUI::UpdateInfo(Building* building) {
  if (!building || !levelText) return;
  levelText->SetText(TextFormat::Apply(levelFormat, {std::to_string(building->Stage.Value())}));
}

void BuildingWorldUI::SetPlateShown(bool shown) { Object()->SetActive(shown); }

TimerUI* BuildingWorldUI::ShownTimer() {
  TimerUI* timer = buildingTimerUI;
  if (timer && !timer->Object()->ActiveSelf()) timer->Object()->SetActive(true);
  return timer;
}

void BuildingWorldUI::SetTimerTime(std::uint64_t seconds) {
  if (TimerUI* timer = ShownTimer()) timer->SetTime(seconds);
}

void BuildingWorldUI::SetTimerFill(float fill) {
  if (TimerUI* timer = ShownTimer()) timer->SetFill(fill);
}

// Uses the field itself, since ShownTimer would switch the timer on first.
void BuildingWorldUI::HideTimer() {
  if (buildingTimerUI) buildingTimerUI->Object()->SetActive(false);
}

}  // namespace stk
