#pragma once
// One stage of a building: what reaching it costs and takes, what must be true of other
// buildings, its upgrades, and the objects of its three looks (hidden, under construction,
// built). Stage i's price, time and requirements are those of going from i - 1 to i.
#include <cstdint>
#include <vector>

#include "buildings/BuildingRequirement.h"
#include "buildings/BuildingUpgrade.h"
#include "economy/GroupPrice.h"
#include "platform/core/Event.h"
#include "platform/media/Animation.h"
#include "platform/media/ParticleEffect.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/SpriteCodec.h"

namespace stk {

class Building;
class SceneObject;

struct BuildingStage {
  GroupPrice Price;
  std::uint64_t StageUpTime = 15;
  stk::Sprite Sprite = kNoSprite;
  std::vector<BuildingRequirement> Requirements;
  std::vector<BuildingUpgrade> Upgrades;
  ParticleEffect* puffParticle = nullptr;  // may be absent
  std::vector<SceneObject*> upgradingObjects;
  std::vector<Animation*> onEndUpgradingAnims;
  std::vector<SceneObject*> stageObjects;
  // Raised when construction of this stage ends; level data may bind to it too.
  Event<> OnStageUp;

  static void Reflect(RecordBuilder<BuildingStage>& r) {
    r.Field("Price", &BuildingStage::Price)
        .Field("StageUpTime", &BuildingStage::StageUpTime)
        .Field("Sprite", &BuildingStage::Sprite)
        .Field("Requirements", &BuildingStage::Requirements)
        .Field("Upgrades", &BuildingStage::Upgrades)
        .Field("puffParticle", &BuildingStage::puffParticle)
        .Field("upgradingObjects", &BuildingStage::upgradingObjects)
        .Field("onEndUpgradingAnims", &BuildingStage::onEndUpgradingAnims)
        .Field("stageObjects", &BuildingStage::stageObjects)
        .Field("OnStageUp", &BuildingStage::OnStageUp);
  }

  Building* GetBuilding() const { return building_; }
  int Number() const { return number_; }

  int MaxCitizens() const;
  float AddIncomeTotal() const;
  bool CheckAllRequirements() const;
  bool AllUpgradesMaxed() const;

  void Init(Building* building, int number);
  void Hide();
  void Upgrading();
  void Show();
  void StageUpEffect();
  // Built look once the end animations have played.
  void FinishAnimWait();

 private:
  Building* building_ = nullptr;
  int number_ = 0;
};

}  // namespace stk
