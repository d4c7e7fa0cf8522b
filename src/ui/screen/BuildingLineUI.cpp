#include "ui/screen/BuildingLineUI.h"

#include "buildings/Building.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/screen/PanelFeedback.h"
#include "ui/screen/WorkerButtons.h"

namespace stk {

STK_REGISTER_COMPONENT(BuildingLineUI)

using F = PanelFeedback;

void BuildingLineUI::Reflect(TypeBuilder<BuildingLineUI>& t) {
  t.Field("image", &BuildingLineUI::image)
      .Field("nameText", &BuildingLineUI::nameText)
      .Field("fill", &BuildingLineUI::fill)
      .Field("countText", &BuildingLineUI::countText)
      .Field("addCitizenBtn", &BuildingLineUI::addCitizenBtn)
      .Field("removeCitizenBtn", &BuildingLineUI::removeCitizenBtn)
      .Method("UpdateCount", &BuildingLineUI::UpdateCount)
      .Method("AddCitizenClick", &BuildingLineUI::AddCitizenClick)
      .Method("RemoveCitizenClick", &BuildingLineUI::RemoveCitizenClick);
}

void BuildingLineUI::Init(Building* building) {
  _currentBuilding = building;
  if (!building) return;
  if (image) image->sprite = building->Sprite;
  F::SetText(nameText, building->titleName);
  UpdateCount();
}

void BuildingLineUI::OnEnable() { UpdateCount(); }

void BuildingLineUI::UpdateCount() {
  Building* b = _currentBuilding;
  if (!b) return;
  int n = static_cast<int>(b->Citizens.size());
  int m = b->MaxCitizens();
  F::SetInteractable(removeCitizenBtn, n != 0);
  // Free citizens are not asked for here: a click without one is refused with feedback.
  F::SetInteractable(addCitizenBtn, n != m);
  F::SetText(countText, std::to_string(n) + "/" + std::to_string(m));
  // A line without slots is hidden by the overview; keep its bar empty rather than NaN.
  if (fill) fill->SetFillAmount(m != 0 ? static_cast<float>(n) / static_cast<float>(m) : 0.0f);
}

// The line is not refreshed while the overview stays open, so the press tests again.
void BuildingLineUI::AddCitizenClick() {
  if (WorkerButtons::Add(_currentBuilding)) UpdateCount();
}

void BuildingLineUI::RemoveCitizenClick() {
  if (WorkerButtons::Remove(_currentBuilding)) UpdateCount();
}

}  // namespace stk
