/*
 * Checks a condition on another building against that building's stage list and current stage
 * number.
 */
#include "buildings/BuildingRequirement.h"

#include "buildings/Building.h"

namespace stk {

void BuildingRequirement::Reflect(RecordBuilder<BuildingRequirement>& r) {
  r.Field("building", &BuildingRequirement::building).Field("stage", &BuildingRequirement::stage);
}

const BuildingStage* BuildingRequirement::RequirementStage() const {
  if (!building || stage < 0 || stage >= static_cast<int>(building->Stages.size())) return nullptr;
  return &building->Stages[static_cast<std::size_t>(stage)];
}

// With stage 2, a building at stage 2 or 3 passes and one at 1 does not.
bool BuildingRequirement::IsPassed() const { return building && building->Stage.Value() >= stage; }

}  // namespace stk
