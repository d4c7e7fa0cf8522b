/*
 * Opens and closes the chain diagram and refreshes its nodes. The slots come ready from the
 * layout, and the lines are reached through them, so a line that no slot in the list holds is not
 * fitted here. Node status is read only on opening; a change in the town while the view is open
 * shows at the next Show.
 */
#include "ui/screen/ProductionUI.h"

#include "buildings/Building.h"
#include "platform/core/SceneObject.h"
#include "ui/screen/ChainSlot.h"
#include "ui/screen/LineUI.h"
#include "ui/screen/PanelFeedback.h"

namespace stk {

STK_REGISTER_COMPONENT(ProductionUI)

void ProductionUI::Reflect(TypeBuilder<ProductionUI>& t) {
  t.Field("chainSlotTemplate", &ProductionUI::chainSlotTemplate)
      .Field("chainRowTemplate", &ProductionUI::chainRowTemplate)
      .Field("lineTemplate", &ProductionUI::lineTemplate)
      .Field("rowsRoot", &ProductionUI::rowsRoot)
      .Field("linesRoot", &ProductionUI::linesRoot)
      .Field("firstBuilding", &ProductionUI::firstBuilding)
      .Field("firstStage", &ProductionUI::firstStage)
      .Field("ChainSlots", &ProductionUI::ChainSlots)
      .Method("Show", &ProductionUI::Show)
      .Method("Hide", &ProductionUI::Hide)
      .Method("ApplyLines", &ProductionUI::ApplyLines);
}

void ProductionUI::Init() { Object()->SetActive(false); }

void ProductionUI::Start() { ApplyLines(); }

// The slots are updated before the object is activated, so the view does not appear with the
// colours of its last opening.
void ProductionUI::Show() {
  for (ChainSlot* slot : ChainSlots) {
    if (slot) slot->SetStatus();
  }
  Object()->SetActive(true);
  PanelFeedback::HideMenuButtons();
}

void ProductionUI::Hide() {
  Object()->SetActive(false);
  PanelFeedback::RestoreMenuButtons();
}

// Empty entries are skipped at both levels, so a slot or line removed from the layout does no
// harm.
void ProductionUI::ApplyLines() {
  for (ChainSlot* slot : ChainSlots) {
    if (!slot) continue;
    for (LineUI* line : slot->Lines) {
      if (line) line->Apply();
    }
  }
}

}  // namespace stk
