/*
 * Finds the level's building panel and its buttons for the tutorial. Each query starts again from
 * the current GameScript and caches nothing, so it keeps working when the level changes. Buttons
 * and closing go through ITutorPanel when the panel object has it; otherwise the object is read as
 * a BuildingUI.
 */
#include "ui/tutor/TutorPanel.h"

#include <array>

#include "buildings/IBuildingPanel.h"
#include "gameloop/GameScript.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/screen/BuildingUI.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/UpgradeLineUI.h"

namespace stk {

namespace {

SceneObject* PanelObject() {
  GameScript* game = GameScript::Instance;
  GameUI* ui = GameUI::Of(game);
  return ui ? ui->BuildingUI : nullptr;
}

SceneObject* ButtonOf(const Button* button) { return button ? button->Object() : nullptr; }

// The level's own building panel, read through its public buttons.
SceneObject* BuildingUIButton(const BuildingUI& panel, TutorButton which) {
  switch (which) {
    case TutorButton::Buy:
      return ButtonOf(panel.BuyBtn());
    case TutorButton::Close:
      return ButtonOf(panel.CloseBtn());
    case TutorButton::AddCitizen:
      return ButtonOf(panel.AddCitizenBtn);
    case TutorButton::FirstUpgrade: {
      // The list may be empty or start with a null line; both read as a missing button.
      const auto& lines = panel.UpgradeLines();
      return lines.empty() || !lines.front() ? nullptr : ButtonOf(lines.front()->UpgradeBtn());
    }
  }
  return nullptr;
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
  // The building is compared only while the panel is open, so one left over in a closed panel does
  // not count. With b null, an open panel showing some building counts as other.
  return IsOpen() && panel && panel->CurrentBuilding() != b;
}

SceneObject* TutorPanel::ButtonObject(TutorButton which) {
  // ITutorPanel has the last word: when it returns null the button is missing, and BuildingUI is
  // not tried.
  if (ITutorPanel* buttons = Buttons()) return buttons->TutorButtonObject(which);
  SceneObject* o = PanelObject();
  BuildingUI* panel = o ? o->GetComponent<BuildingUI>() : nullptr;
  return panel ? BuildingUIButton(*panel, which) : nullptr;
}

// Reports nothing, unlike ButtonPos, so it suits a button that may rightly be absent.
bool TutorPanel::HasButton(TutorButton which) { return ButtonObject(which) != nullptr; }

// The middle of the button, whatever its pivot: the frame and the hand are centred on it.
glm::vec3 TutorPanel::ButtonPos(TutorButton which) {
  if (SceneObject* o = ButtonObject(which)) {
    if (RectTransform* rect = o->GetComponent<RectTransform>()) {
      std::array<glm::vec3, 4> corners = rect->GetWorldCorners();
      // Corners 0 and 2 lie on a diagonal: (100, 40) and (300, 100) give the middle (200, 70).
      return (corners[0] + corners[2]) * 0.5f;
    }
    return o->GetTransform().Position();
  }
  Log::Error("Tutorial cannot find a button of the building panel [!!!]");
  return {0, 0, 0};
}

void TutorPanel::Close() {
  if (ITutorPanel* buttons = Buttons()) {
    buttons->ClosePanel();
    return;
  }
  SceneObject* o = PanelObject();
  // With no panel there is nothing to close, and the call does nothing.
  if (BuildingUI* panel = o ? o->GetComponent<BuildingUI>() : nullptr) panel->Close();
}

}  // namespace stk
