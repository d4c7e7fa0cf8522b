/*
 * Fills one line with a building requirement and passes its button on to the level. Set keeps its
 * own copy of the requirement, which ShowReqBuilding later uses to find the building to click.
 */
#include "ui/screen/RequirementLineUI.h"

#include "buildings/Building.h"
#include "core/TextFormat.h"
#include "gameloop/GameScript.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/screen/PanelFeedback.h"

namespace stk {

STK_REGISTER_COMPONENT(RequirementLineUI)

void RequirementLineUI::Reflect(TypeBuilder<RequirementLineUI>& t) {
  t.Field("image", &RequirementLineUI::image)
      .Field("doneIndicator", &RequirementLineUI::doneIndicator)
      .Field("textField", &RequirementLineUI::textField)
      .Field("format", &RequirementLineUI::format)
      .Method("Hide", &RequirementLineUI::Hide)
      .Method("ShowReqBuilding", &RequirementLineUI::ShowReqBuilding);
}

// The tick reflects the moment of this call, so later progress needs another Set. A requirement
// without a building leaves the picture as it was.
void RequirementLineUI::Set(const BuildingRequirement& requirement) {
  _buildingRequirement = requirement;
  if (image && requirement.building) image->sprite = requirement.building->Sprite;
  PanelFeedback::SetText(textField, TextFormat::Apply(format, {std::to_string(requirement.stage)}));
  PanelFeedback::SetActive(doneIndicator, requirement.IsPassed());
  Object()->SetActive(true);
}

void RequirementLineUI::Hide() { Object()->SetActive(false); }

// The jump goes through ClickOnBuilding with the stored building, and does nothing before Set has
// supplied one.
void RequirementLineUI::ShowReqBuilding() {
  if (GameScript::Instance && _buildingRequirement.building) {
    GameScript::Instance->ClickOnBuilding(_buildingRequirement.building);
  }
}

}  // namespace stk
