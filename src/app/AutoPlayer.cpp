#include "app/AutoPlayer.h"

#include <string>

#include <fmt/format.h>

#include "buildings/Building.h"
#include "buildings/ICitizenManager.h"
#include "core/MainScript.h"
#include "core/SceneLoader.h"
#include "defence/Wall.h"
#include "defence/WallsManager.h"
#include "economy/Currency.h"
#include "gameloop/GameScript.h"
#include "gameloop/IEnemiesManager.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tutorial/GameTutor.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/WallUI.h"

namespace stk {

void AutoPlayer::Install() {
  if (installed_) return;
  hook_ = Engine::Get().AddHook(FramePhase::Input, [this] { Step(Time::DeltaTime()); });
  installed_ = true;
}

void AutoPlayer::Remove() {
  if (!installed_) return;
  Engine::Get().RemoveHook(hook_);
  installed_ = false;
}

void AutoPlayer::Step(double gameStep) {
  GameScript* game = GameScript::Instance;
  if (!game || !game->IsPlaying) return;
  // The tutorial is the player's own to play: a purchase made for them would leave its
  // prompts pointing at what is already done.
  if (GameTutor::Instance) return;
  played_ += gameStep;
  sinceDecision_ += gameStep;
  IEnemiesManager* enemies = game->Enemies();
  bool waveOn = enemies && enemies->ActiveEnemyCount() > 0;
  if (waveOn && !waveOn_) ++waves_;
  waveOn_ = waveOn;
  if (sinceDecision_ >= kDecisionSeconds) {
    sinceDecision_ = 0;
    Decide();
  }
  if (played_ >= nextReport_) {
    nextReport_ += kReportSeconds;
    Report();
  }
  if (played_ >= nextReopen_) {
    nextReopen_ += kReopenSeconds;
    Reopen();
  }
}

void AutoPlayer::Decide() {
  GameScript* game = GameScript::Instance;
  if (!game) return;
  // A raise can show buildings that were hidden (and add them to the list): walk a copy.
  std::vector<Building*> buildings = game->Buildings;
  for (Building* building : buildings) {
    if (!building || !building->Object()->ActiveInHierarchy()) continue;
    if (building->IsUpgrading()) continue;
    upgrades_ += BuyUpgrades(*building);
    if (TryRaise(*building)) {
      ++stages_;
      continue;
    }
    workers_ += Staff(*building);
  }
  if (repairs) RepairWalls();
}

// The panel's buy and raise buttons: not under construction, a stage left, every upgrade
// of this stage at its last level, the next stage's requirements met and its price at hand.
bool AutoPlayer::TryRaise(Building& building) {
  if (building.LeftStages() <= 0) return false;
  BuildingStage* current = building.CurrentStage();
  BuildingStage* next = building.NextStage();
  if (!current || !next || !current->AllUpgradesMaxed() || !next->CheckAllRequirements()) {
    return false;
  }
  if (!next->Price.Check(false)) return false;
  return building.TryStageUp();
}

int AutoPlayer::BuyUpgrades(Building& building) {
  BuildingStage* current = building.CurrentStage();
  if (!current || building.Stage.Value() == 0) return 0;
  int bought = 0;
  for (BuildingUpgrade& upgrade : current->Upgrades) {
    const GroupPrice* price = upgrade.NextPrice();
    if (upgrade.IsMaxed() || !price || !price->Check(false)) continue;
    if (upgrade.TryUpgrade()) ++bought;
  }
  return bought;
}

// The panel's add-worker button: a free citizen and an empty slot.
int AutoPlayer::Staff(Building& building) {
  GameScript* game = GameScript::Instance;
  ICitizenManager* citizens = game ? game->Citizens() : nullptr;
  int placed = 0;
  while (citizens && !citizens->FreeWorkers().empty() &&
         static_cast<int>(building.Citizens.size()) < building.MaxCitizens()) {
    if (!building.TryAddCitizen(nullptr)) break;
    ++placed;
  }
  return placed;
}

// The wall panel's repair button, section by section, once the wave is over.
void AutoPlayer::RepairWalls() {
  GameScript* game = GameScript::Instance;
  IEnemiesManager* enemies = game ? game->Enemies() : nullptr;
  WallsManager* walls = WallsManager::Instance;
  WallUI* panel = game && game->GameUI ? dynamic_cast<WallUI*>(game->GameUI->WallPanel()) : nullptr;
  if (!walls || !panel || (enemies && enemies->ActiveEnemyCount() > 0)) return;
  Wall* shown = panel->CurrentWall();
  for (Wall* wall : walls->Walls) {
    if (!wall || !wall->Object()->ActiveInHierarchy()) continue;
    float missing = wall->MaxHealth() - wall->Health.Value();
    Currency* currency = panel->Currency();
    if (missing <= 0 || !currency || currency->Value() < missing * panel->costPerHp) continue;
    panel->SetCurrentWall(wall);
    panel->ClickAddHealth();
    ++repairs_;
  }
  panel->SetCurrentWall(shown);
}

void AutoPlayer::Reopen() {
  MainScript* main = MainScript::Instance;
  if (!main || !main->SceneLoader) return;
  ++reopened_;
  Log::Info("Autoplay: the level is opened again");
  main->SceneLoader->LoadCurrentLevel();
}

void AutoPlayer::Report() {
  GameScript* game = GameScript::Instance;
  ICitizenManager* citizens = game ? game->Citizens() : nullptr;
  std::size_t living = citizens ? citizens->AllWorkers().size() : 0;
  Log::Info(
      fmt::format("Autoplay: {0:.2f} h of play, {1} stages and {2} upgrades bought, {3} "
                  "workers placed, {4} citizens, {5} wall repairs, {6} reopenings, "
                  "{7} waves, resident memory {8} kB, heap in use {9} kB",
                  played_ / 3600.0, stages_, upgrades_, workers_, living, repairs_, reopened_,
                  waves_, ResidentKilobytes(), HeapInUseKilobytes()));
}

}  // namespace stk
