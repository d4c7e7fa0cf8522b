/*
 * Builds the "panels" section of the state dump: which panels are open, what the building and wall
 * panels show, and which buttons can be pressed. Register stores the panel and adds the section,
 * whose callback runs Build on the live UI at dump time. The stored pointer is not owned, so a
 * panel has to unregister before it is destroyed.
 */
#include "ui/PanelsDump.h"

#include "buildings/Building.h"
#include "defence/Wall.h"
#include "gameloop/GameScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/ui/Button.h"
#include "ui/BuildingUI.h"
#include "ui/EndUI.h"
#include "ui/GameUI.h"
#include "ui/MapUI.h"
#include "ui/PassiveIncomeUI.h"
#include "ui/SettingsUI.h"
#include "ui/UpgradeLineUI.h"
#include "ui/WallUI.h"

namespace stk {

namespace {
BuildingUI* registered = nullptr;

bool Open(SceneObject* o) { return o && o->ActiveInHierarchy(); }

bool SettingsOpen() {
  for (const auto& scene : Engine::Get().Scenes().Loaded()) {
    for (SceneObject* root : scene->Roots()) {
      for (SettingsUI* s : root->GetComponentsInChildren<SettingsUI>(true)) {
        // Finding the component is not enough: settings count as open only while their root is
        // active in the hierarchy.
        if (s->root && s->root->ActiveInHierarchy()) return true;
      }
    }
  }
  return false;
}

void AddButton(nlohmann::ordered_json& out, Button* b) {
  // Entries are keyed by object name, so of two buttons with the same name the later one wins. An
  // unset button is left out.
  if (b) out[b->Object()->Name()] = b->IsInteractable();
}

nlohmann::ordered_json Buttons(BuildingUI* p) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (Button* b : {p->buyBtn, p->closeBtn, p->AddCitizenBtn, p->RemoveCitizenBtn, p->stageUpBtn,
                    p->openStageUpPanelBtn}) {
    AddButton(out, b);
  }
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (UpgradeLineUI* line : p->UpgradeLines()) {
    // Skipped lines leave no gap, so positions in the array count the shown lines: with the first
    // of three switched off, entry 0 belongs to the second.
    if (line->Object()->ActiveSelf() && line->UpgradeBtn()) {
      lines.push_back(line->UpgradeBtn()->IsInteractable());
    }
  }
  out["upgradeBtn"] = lines;
  return out;
}
}  // namespace

void PanelsDump::Register(BuildingUI* panel) {
  registered = panel;
  StateDump::AddSection("panels", [] { return Build(); });
}

void PanelsDump::Unregister(BuildingUI* panel) {
  // A panel already replaced by a later Register must not remove the section of its successor.
  if (registered != panel) return;
  registered = nullptr;
  StateDump::RemoveSection("panels");
}

nlohmann::ordered_json PanelsDump::Build() {
  nlohmann::ordered_json out;
  BuildingUI* p = registered;
  GameScript* game = GameScript::Instance;
  // Without a game or its UI the keys below are still written, as null or false, so a reader finds
  // the same set each time.
  GameUI* ui = game ? game->GameUI : nullptr;
  // A closed panel gives null here, whatever CurrentBuilding returns.
  Building* shown = p && p->IsOpen() ? p->CurrentBuilding() : nullptr;
  out["building"] = shown ? nlohmann::ordered_json(shown->slsName) : nullptr;
  SceneObject* wallObject = ui ? ui->WallUI : nullptr;
  auto* wallUI = wallObject ? wallObject->GetComponent<WallUI>() : nullptr;
  Wall* wall = wallUI && wallUI->IsOpen() ? wallUI->CurrentWall() : nullptr;
  out["wall"] = wall ? nlohmann::ordered_json(wall->Index()) : nullptr;
  out["allBuildings"] = ui && GameUI::PanelOpen(ui->AllBuildingsUI);
  out["production"] = ui && GameUI::PanelOpen(ui->ProductionUI);
  out["map"] = ui && ui->MapUI && Open(ui->MapUI->Object());
  out["tasks"] = ui && GameUI::PanelOpen(ui->TasksUI);
  out["settings"] = SettingsOpen();
  out["passiveIncome"] = ui && ui->PassiveIncomeUI && Open(ui->PassiveIncomeUI->Object());
  out["end"] = ui && ui->EndUI && Open(ui->EndUI->Object());
  // Buttons are listed for a closed panel too, since only its registration is checked.
  out["buttons"] = p ? Buttons(p) : nlohmann::ordered_json::object();
  return out;
}

}  // namespace stk
