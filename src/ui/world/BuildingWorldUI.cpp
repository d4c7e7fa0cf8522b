#include "ui/world/BuildingWorldUI.h"

#include "buildings/Building.h"
#include "core/TextFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stk {

STK_REGISTER_COMPONENT(BuildingWorldUI)

void BuildingWorldUI::Init(Building* building) {
  if (!building) return;
  if (iconImage && HasSprite(building->Sprite)) iconImage->sprite = building->Sprite;
  UpdateInfo(building);
}

void BuildingWorldUI::UpdateInfo(Building* building) {
  if (!building || !levelText) return;
  levelText->SetText(TextFormat::Apply(levelFormat, {std::to_string(building->Stage.Value())}));
}

}  // namespace stk
