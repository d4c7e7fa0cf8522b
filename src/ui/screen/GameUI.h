#pragma once
// The level's screen root: owns the level panels, initialises them hidden when the level
// opens, and holds the zombie warning.
#include <string>
#include <vector>

#include "gameloop/ILevelScreen.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class EndUI;
class GameScript;
class IBuildingPanel;
class ILevelPanel;
class IPointerInput;
class IWallPanel;
class MapUI;
class PassiveIncomeUI;
class WaveUI;

class GameUI : public Component, public ILevelScreen {
  STK_COMPONENT(GameUI)

 public:
  static void Reflect(TypeBuilder<GameUI>& t);

  SceneObject* PointersInputUI = nullptr;
  SceneObject* MenuButtonsRoot = nullptr;
  SceneObject* BuildingUI = nullptr;
  SceneObject* AllBuildingsUI = nullptr;
  SceneObject* ProductionUI = nullptr;
  SceneObject* WallUI = nullptr;
  stk::MapUI* MapUI = nullptr;
  stk::WaveUI* WaveUI = nullptr;
  SceneObject* TasksUI = nullptr;
  stk::EndUI* EndUI = nullptr;
  stk::PassiveIncomeUI* PassiveIncomeUI = nullptr;
  SceneObject* ZombieAllert = nullptr;

  // Panels in the order they are initialised: building panel, overview, wall panel, map,
  // end screen, production chain, tasks, offline income; then the zombie warning hides.
  void Init() override;

  IPointerInput* PointerInput() const override;
  IBuildingPanel* BuildingPanel() const override;
  IWallPanel* WallPanel() const override;
  SceneObject* ZombieWarning() const override { return ZombieAllert; }
  SceneObject* MenuButtons() const override { return MenuButtonsRoot; }
  SceneObject* PointerSurface() const override { return PointersInputUI; }
  // The map, the production chain or the overview open.
  bool CoversTown() const override;
  void ShowWaveTime(float left, int total) override;
  void ShowEnd(bool win) override;
  void ShowOfflineIncome(const std::vector<std::string>& lines) override;

  // The screen root of a level's game loop, or null.
  static GameUI* Of(const GameScript* game);
  // A panel counts as open when it says so, or, without a panel component, when its object
  // is active.
  static bool PanelOpen(SceneObject* panel);

 private:
  static void InitPanel(SceneObject* panel);
  void CloseTasks();
};

}  // namespace stk
