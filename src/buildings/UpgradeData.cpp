/*
 * Forwards an upgrade level's look to StageLooks, whose null checks cover empty object slots and
 * an absent puffParticle.
 */
#include "buildings/UpgradeData.h"

#include "buildings/StageLooks.h"

namespace stk {

void UpgradeData::Show() const { StageLooks::SetActive(levelObjects, true); }

void UpgradeData::Hide() const { StageLooks::SetActive(levelObjects, false); }

void UpgradeData::UpgradeEffect() const { StageLooks::PlayEffect(puffParticle); }

}  // namespace stk
