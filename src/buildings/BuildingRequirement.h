#pragma once
// One condition of a stage: a named building has reached at least a named stage.
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Building;
struct BuildingStage;

struct BuildingRequirement {
  Building* building = nullptr;
  int stage = 0;

  static void Reflect(RecordBuilder<BuildingRequirement>& r);

  Building* GetBuilding() const { return building; }
  int Stage() const { return stage; }
  // Null when the building is missing or has no such stage.
  const BuildingStage* RequirementStage() const;
  // A requirement without a building cannot pass: the level data is faulty.
  bool IsPassed() const;
};

}  // namespace stk
