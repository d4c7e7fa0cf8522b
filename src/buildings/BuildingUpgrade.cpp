/*
 * Moves an upgrade along its ladder of levels: TryUpgrade checks and spends the next level's
 * price, then Upgrade stores the new level, swaps the shown objects and notifies the citizen
 * manager. The stage calls the show and hide methods as its own look changes.
 */
#include "buildings/BuildingUpgrade.h"

#include "buildings/IBuildingsHub.h"
#include "buildings/ICitizenManager.h"

namespace stk {

const UpgradeData* BuildingUpgrade::CurrentLevelData() const {
  int level = Level.Value();
  if (level < 0 || level >= LevelsCount()) return nullptr;
  return &LevelsData[static_cast<std::size_t>(level)];
}

float BuildingUpgrade::Percent() const {
  if (LevelsCount() <= 1) return 1.0f;
  // With 5 levels, level 2 gives 2 / 4 = 0.5; the return above keeps the divisor from being 0.
  return static_cast<float>(Level.Value()) / static_cast<float>(LevelsCount() - 1);
}

const GroupPrice* BuildingUpgrade::NextPrice() const {
  int next = Level.Value() + 1;
  if (next < 1 || next >= LevelsCount()) return nullptr;
  return &LevelsData[static_cast<std::size_t>(next)].Price;
}

void BuildingUpgrade::Init() { HideUpgrades(); }

void BuildingUpgrade::ShowCurrentUpgrade() {
  if (const UpgradeData* d = CurrentLevelData()) d->Show();
}

void BuildingUpgrade::HideUpgrades() {
  for (const UpgradeData& d : LevelsData) d.Hide();
}

void BuildingUpgrade::OnStageUp() {
  HideUpgrades();
  ShowCurrentUpgrade();
}

bool BuildingUpgrade::TryUpgrade() {
  if (IsMaxed()) return false;
  const GroupPrice* price = NextPrice();
  if (!price || !price->Check(true)) return false;
  price->Spend();
  Upgrade();
  return true;
}

void BuildingUpgrade::Upgrade() {
  // The old look must go before Level changes, because CurrentLevelData follows Level.
  if (const UpgradeData* d = CurrentLevelData()) d->Hide();
  Level.SetValue(Level.Value() + 1);
  if (const UpgradeData* d = CurrentLevelData()) {
    d->Show();
    d->UpgradeEffect();
  }
  if (IBuildingsHub* game = IBuildingsHub::Current()) {
    if (ICitizenManager* citizens = game->Citizens()) citizens->OnAgentsSlotsChange();
  }
}

}  // namespace stk
