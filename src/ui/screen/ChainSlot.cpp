/*
 * Ties a diagram node to one stage of one building. Set stores the pair and picks the sprite;
 * SetStatus then compares the building's current stage with it, recolours the node and passes the
 * result to the connectors in Lines.
 */
#include "ui/screen/ChainSlot.h"

#include "buildings/Building.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/screen/LineUI.h"

namespace stk {

STK_REGISTER_COMPONENT(ChainSlot)

void ChainSlot::Reflect(TypeBuilder<ChainSlot>& t) {
  t.Field("lockedImageColor", &ChainSlot::lockedImageColor)
      .Field("image", &ChainSlot::image)
      .Field("lockObj", &ChainSlot::lockObj)
      .Field("Building", &ChainSlot::Building)
      .Field("Stage", &ChainSlot::Stage)
      .Field("ChildsSlots", &ChainSlot::ChildsSlots)
      .Field("ParentSlots", &ChainSlot::ParentSlots)
      .Field("Lines", &ChainSlot::Lines);
}

RectTransform* ChainSlot::Rect() const { return Object()->GetComponent<RectTransform>(); }

// A node without a building (a broken layout) is drawn locked rather than crashing.
bool ChainSlot::IsLocked() const { return !Building || Building->Stage.Value() < Stage; }

// A null building leaves the node as it was. Colour and lock are not touched here, so SetStatus
// has to follow.
void ChainSlot::Set(stk::Building* building, int stage) {
  if (!building) return;
  Object()->SetName(building->titleName + " [" + std::to_string(stage) + "]");
  Building = building;
  Stage = stage;
  // A stage outside the building's list is still stored, but the old sprite stays.
  if (image && stage >= 0 && stage < static_cast<int>(building->Stages.size())) {
    image->sprite = building->Stages[static_cast<std::size_t>(stage)].Sprite;
  }
}

void ChainSlot::SetStatus() {
  bool locked = IsLocked();
  if (image) image->color = locked ? lockedImageColor : Color{1, 1, 1, 1};
  if (lockObj) lockObj->SetActive(locked);
  for (LineUI* line : Lines) {
    if (line) line->SetStatus(!locked);
  }
}

}  // namespace stk
