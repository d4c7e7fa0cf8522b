#pragma once
// One goal of the level's task list: bring a building to a stage, for a reward in one
// currency. Only whether the reward was collected is stored.
#include <string>

#include "core/SField.h"
#include "economy/CurrencyType.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Building;
struct BuildingStage;

struct TaskStep {
  stk::Building* Building = nullptr;
  int Stage = 0;
  stk::CurrencyType CurrencyType = stk::CurrencyType::Food;
  int Reward = 0;
  SField<bool> IsCollected{false};

  static void Reflect(RecordBuilder<TaskStep>& r) {
    r.Field("Building", &TaskStep::Building)
        .Field("Stage", &TaskStep::Stage)
        .Field("CurrencyType", &TaskStep::CurrencyType)
        .Field("Reward", &TaskStep::Reward);
  }

  // "task_{building}_{stage}": no level number, so levels sharing a building name share it.
  static std::string Key(const std::string& slsName, int stage);

  // Binds the collected flag; a task without a building has no key and is reported.
  void Init();
  bool CheckDone() const;
  void GiveReward() const;
  // The building's stage that the task asks for; null when the level data lacks it.
  BuildingStage* TargetStage() const;
};

}  // namespace stk
