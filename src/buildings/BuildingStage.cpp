/*
 * Totals a stage's upgrades, tests its requirements and switches its objects between the hidden,
 * construction and built looks. Building runs Init on its stages before anything else, calls
 * Upgrading when a countdown begins and StageUpEffect when it ends. FinishAnimWait then completes
 * the built look, while Show gives that look at once, without effects.
 */
#include "buildings/BuildingStage.h"

#include <algorithm>

#include "buildings/Building.h"
#include "buildings/IBuildingsHub.h"
#include "buildings/StageLooks.h"

namespace stk {

int BuildingStage::MaxCitizens() const {
  int total = 0;
  for (const BuildingUpgrade& u : Upgrades) {
    // Current levels adding 2 and 3 workers give 5; an upgrade whose level has no data adds
    // nothing.
    if (const UpgradeData* d = u.CurrentLevelData()) total += d->AddCitizens;
  }
  return total;
}

float BuildingStage::AddIncomeTotal() const {
  float total = 0;
  for (const BuildingUpgrade& u : Upgrades) {
    if (const UpgradeData* d = u.CurrentLevelData()) total += d->AddIncomeValue;
  }
  return total;
}

bool BuildingStage::CheckAllRequirements() const {
  // An empty list passes, so a stage without requirements is open at once.
  return std::all_of(Requirements.begin(), Requirements.end(),
                     [](const BuildingRequirement& r) { return r.IsPassed(); });
}

bool BuildingStage::AllUpgradesMaxed() const {
  return std::all_of(Upgrades.begin(), Upgrades.end(),
                     [](const BuildingUpgrade& u) { return u.IsMaxed(); });
}

void BuildingStage::Init(Building* building, int number) {
  building_ = building;
  number_ = number;
  for (BuildingUpgrade& u : Upgrades) u.Init();
  if (building && number == building->Stage.Value()) {
    for (BuildingUpgrade& u : Upgrades) u.ShowCurrentUpgrade();
  }
  StageLooks::SetActive(upgradingObjects, false);
  StageLooks::SetActive(onEndUpgradingAnims, false);
}

void BuildingStage::Hide() {
  StageLooks::SetActive(upgradingObjects, false);
  StageLooks::SetActive(onEndUpgradingAnims, false);
  StageLooks::SetActive(stageObjects, false);
  for (BuildingUpgrade& u : Upgrades) u.HideUpgrades();
}

void BuildingStage::Upgrading() {
  StageLooks::SetActive(upgradingObjects, true);
  for (BuildingUpgrade& u : Upgrades) u.HideUpgrades();
}

void BuildingStage::Show() {
  for (BuildingUpgrade& u : Upgrades) u.OnStageUp();
  StageLooks::SetActive(stageObjects, true);
}

void BuildingStage::StageUpEffect() {
  StageLooks::PlayEffect(puffParticle);
  OnStageUp.Invoke();
  StageLooks::SetActive(upgradingObjects, false);
  float time = 0;
  // The longest time wins: animations returning 1.0 and 2.5 make the wait 2.5.
  for (Animation* anim : onEndUpgradingAnims)
    time = std::max(time, StageLooks::PlayAnimation(anim));
  // The wait runs on the game loop: the building may be switched off meanwhile.
  if (IBuildingsHub* game = IBuildingsHub::Current()) {
    game->StartAnimWait(this, time);
  } else {
    // With no hub to run the wait, the built look comes immediately.
    FinishAnimWait();
  }
}

void BuildingStage::FinishAnimWait() {
  StageLooks::SetActive(onEndUpgradingAnims, false);
  StageLooks::SetActive(stageObjects, true);
  // Upgrading hid the upgrades' objects, so the current level's must be shown again.
  for (BuildingUpgrade& u : Upgrades) u.OnStageUp();
}

}  // namespace stk
