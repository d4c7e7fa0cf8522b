#pragma once
// One level of an upgrade: its price, the worker slots and income per visit it adds to its
// stage, and its look.
#include <vector>

#include "economy/GroupPrice.h"
#include "platform/media/ParticleEffect.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/SpriteCodec.h"

namespace stk {

class ParticleEffect;
class SceneObject;

struct UpgradeData {
  GroupPrice Price;
  stk::Sprite Sprite = kNoSprite;
  int AddCitizens = 1;
  float AddIncomeValue = 0.1f;
  ParticleEffect* puffParticle = nullptr;  // may be absent
  std::vector<SceneObject*> levelObjects;

  static void Reflect(RecordBuilder<UpgradeData>& r) {
    r.Field("Price", &UpgradeData::Price)
        .Field("Sprite", &UpgradeData::Sprite)
        .Field("AddCitizens", &UpgradeData::AddCitizens)
        .Field("AddIncomeValue", &UpgradeData::AddIncomeValue)
        .Field("puffParticle", &UpgradeData::puffParticle)
        .Field("levelObjects", &UpgradeData::levelObjects);
  }

  void Show() const;
  void Hide() const;
  void UpgradeEffect() const;
};

}  // namespace stk
