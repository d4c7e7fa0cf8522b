/*
 * Looks up the building panel through GameScript and GameUI anew on each call and reads it through
 * two interfaces: IBuildingPanel for the building shown, ITutorPanel for the button objects and
 * for closing. No pointer is kept between calls, and a missing link gives null, which the other
 * methods turn into false, the origin or no action.
 */
#include "tutorial/TutorPanel.h"

#include "gameloop/GameScript.h"
#include "gameloop/IBuildingPanel.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "ui/GameUI.h"

namespace stk {

namespace {

SceneObject* PanelObject() {
  GameScript* game = GameScript::Instance;
  return game && game->GameUI ? game->GameUI->BuildingUI : nullptr;
}

}  // namespace

IBuildingPanel* TutorPanel::Panel() {
  SceneObject* o = PanelObject();
  return o ? o->GetComponent<IBuildingPanel>() : nullptr;
}

ITutorPanel* TutorPanel::Buttons() {
  SceneObject* o = PanelObject();
  return o ? o->GetComponent<ITutorPanel>() : nullptr;
}

bool TutorPanel::IsOpen() {
  SceneObject* o = PanelObject();
  return o && o->ActiveInHierarchy();
}

bool TutorPanel::IsOpenOnOther(const Building* b) {
  IBuildingPanel* panel = Panel();
  // An open panel that shows no building also counts as being on another one, since null differs
  // from b.
  return IsOpen() && panel && panel->CurrentBuilding() != b;
}

SceneObject* TutorPanel::ButtonObject(TutorButton which) {
  ITutorPanel* buttons = Buttons();
  return buttons ? buttons->TutorButtonObject(which) : nullptr;
}

bool TutorPanel::HasButton(TutorButton which) { return ButtonObject(which) != nullptr; }

glm::vec3 TutorPanel::ButtonPos(TutorButton which) {
  // A miss is logged as an error, so HasButton is the quiet way to ask first.
  if (SceneObject* o = ButtonObject(which)) return o->GetTransform().Position();
  Log::Error("Tutorial cannot find a button of the building panel [!!!]");
  return {0, 0, 0};
}

void TutorPanel::Close() {
  if (ITutorPanel* buttons = Buttons()) buttons->ClosePanel();
}

}  // namespace stk
