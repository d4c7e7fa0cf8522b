#pragma once
// An upgrade of a stage: a ladder of levels, level 0 first. The current level adds worker
// slots and income per visit to its stage and shows its own objects; the level is stored.
#include <string>
#include <vector>

#include "buildings/UpgradeData.h"
#include "core/SField.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

struct BuildingUpgrade {
  std::string Name = "Upgrade";
  std::vector<UpgradeData> LevelsData;
  SField<int> Level{0};  // keyed by the building at its creation

  static void Reflect(RecordBuilder<BuildingUpgrade>& r) {
    r.Field("Name", &BuildingUpgrade::Name).Field("LevelsData", &BuildingUpgrade::LevelsData);
  }

  int LevelsCount() const { return static_cast<int>(LevelsData.size()); }
  bool IsMaxed() const { return Level.Value() + 1 >= LevelsCount(); }
  // Null when the stored level is outside the ladder (level data shortened after a save).
  const UpgradeData* CurrentLevelData() const;
  // Share of the ladder climbed; a single-level ladder is complete.
  float Percent() const;
  // The price of the next level; null once maxed.
  const GroupPrice* NextPrice() const;

  void Init();
  void ShowCurrentUpgrade();
  void HideUpgrades();
  void OnStageUp();
  bool TryUpgrade();
  void Upgrade();
};

}  // namespace stk
