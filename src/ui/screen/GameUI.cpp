/*
 * Gives the level one access point to its panels. Init prepares them, the getters look up
 * interfaces on the panel objects, and the Show methods forward to the screen concerned. Panel
 * fields may be empty: calls on them do nothing, and getters give null. The end and offline-income
 * screens first close the task panel through CloseTasks.
 */
#include "ui/screen/GameUI.h"

#include "buildings/Building.h"
#include "buildings/IBuildingPanel.h"
#include "gameloop/GameScript.h"
#include "gameloop/IPointerInput.h"
#include "gameloop/IWallPanel.h"
#include "platform/core/SceneObject.h"
#include "ui/screen/EndUI.h"
#include "ui/screen/MapUI.h"
#include "ui/screen/PassiveIncomeUI.h"
#include "ui/screen/TasksUI.h"
#include "ui/screen/WaveUI.h"

namespace stk {

STK_REGISTER_COMPONENT(GameUI)

void GameUI::Reflect(TypeBuilder<GameUI>& t) {
  t.Field("PointersInputUI", &GameUI::PointersInputUI)
      .Field("MenuButtonsRoot", &GameUI::MenuButtonsRoot)
      .Field("BuildingUI", &GameUI::BuildingUI)
      .Field("AllBuildingsUI", &GameUI::AllBuildingsUI)
      .Field("ProductionUI", &GameUI::ProductionUI)
      .Field("WallUI", &GameUI::WallUI)
      .Field("MapUI", &GameUI::MapUI)
      .Field("WaveUI", &GameUI::WaveUI)
      .Field("TasksUI", &GameUI::TasksUI)
      .Field("EndUI", &GameUI::EndUI)
      .Field("PassiveIncomeUI", &GameUI::PassiveIncomeUI)
      .Field("ZombieAllert", &GameUI::ZombieAllert);
}

// An object without an ILevelPanel component is left as it is.
void GameUI::InitPanel(SceneObject* panel) {
  if (!panel) return;
  if (ILevelPanel* p = panel->GetComponent<ILevelPanel>()) p->Init();
}

void GameUI::Init() {
  InitPanel(BuildingUI);
  InitPanel(AllBuildingsUI);
  InitPanel(WallUI);
  if (MapUI) MapUI->Init();
  if (EndUI) EndUI->Init();
  InitPanel(ProductionUI);
  InitPanel(TasksUI);
  if (PassiveIncomeUI) PassiveIncomeUI->Init();
  if (ZombieAllert) ZombieAllert->SetActive(false);
}

IPointerInput* GameUI::PointerInput() const {
  return PointersInputUI ? PointersInputUI->GetComponent<IPointerInput>() : nullptr;
}

IBuildingPanel* GameUI::BuildingPanel() const {
  return BuildingUI ? BuildingUI->GetComponent<IBuildingPanel>() : nullptr;
}

IWallPanel* GameUI::WallPanel() const {
  return WallUI ? WallUI->GetComponent<IWallPanel>() : nullptr;
}

// The building and wall panels do not count here, even when open. The map is judged by its
// object's activity, the other two through PanelOpen.
bool GameUI::CoversTown() const {
  if (MapUI && MapUI->Object()->ActiveInHierarchy()) return true;
  return PanelOpen(ProductionUI) || PanelOpen(AllBuildingsUI);
}

void GameUI::ShowWaveTime(float left, int total) {
  // Two wave displays may exist, one inside the map and one on the level screen; both get the same
  // values so they agree.
  if (MapUI && MapUI->WaveUI) MapUI->WaveUI->Set(left, total);
  if (WaveUI) WaveUI->Set(left, total);
}

// The task panel stands on a canvas of its own over the level's panels: a screen that
// opens over the town closes it, so that nothing of it is drawn over the screen.
void GameUI::CloseTasks() {
  // The field TasksUI hides the class of the same name inside this class, hence the stk::
  // qualifier.
  auto* tasks = TasksUI ? TasksUI->GetComponent<stk::TasksUI>() : nullptr;
  if (tasks && tasks->IsOpen()) tasks->Hide();
}

void GameUI::ShowEnd(bool win) {
  // This runs even when no end screen is set, so the tasks close in either case.
  CloseTasks();
  if (EndUI) EndUI->Show(win);
}

void GameUI::ShowOfflineIncome(const std::vector<std::string>& lines) {
  CloseTasks();
  if (PassiveIncomeUI) PassiveIncomeUI->Show(lines);
}

GameUI* GameUI::Of(const GameScript* game) {
  // The cast gives null when the level's screen is of another class, so callers must check the
  // result.
  return game ? dynamic_cast<GameUI*>(game->GameUI) : nullptr;
}

// The panel's own answer wins over the object's activity: an active object whose ILevelPanel
// reports closed counts as closed.
bool GameUI::PanelOpen(SceneObject* panel) {
  if (!panel) return false;
  if (ILevelPanel* p = panel->GetComponent<ILevelPanel>()) return p->IsOpen();
  return panel->ActiveInHierarchy();
}

}  // namespace stk
