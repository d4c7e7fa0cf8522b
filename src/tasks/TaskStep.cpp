/*
 * Ties a stage goal on a building to a stored collected flag and a currency payout. Init binds the
 * flag to its key, and both Init and CheckDone go through TargetStage to recognise a stage the
 * building lacks. GiveReward neither checks the goal nor sets the flag, so both stay with the
 * caller.
 */
#include "tasks/TaskStep.h"

#include "buildings/Building.h"
#include "core/MainScript.h"
#include "economy/Economic.h"
#include "platform/core/Log.h"

namespace stk {

std::string TaskStep::Key(const std::string& slsName, int stage) {
  return "task_" + slsName + "_" + std::to_string(stage);
}

void TaskStep::Init() {
  STK_GUARD(!Building, "Task for stage " + std::to_string(Stage) + " has no building [!!!]");
  // A missing stage is only logged: the flag is still bound, while CheckDone stays false.
  if (!TargetStage()) {
    Log::Error("Task for " + Building->SLSName() + " asks for stage " + std::to_string(Stage) +
                   " that the building does not have [!!!]",
               Building);
  }
  IsCollected.Init(Key(Building->SLSName(), Stage), false);
}

bool TaskStep::CheckDone() const {
  return Building && TargetStage() && Building->Stage.Value() >= Stage;
}

void TaskStep::GiveReward() const {
  MainScript* main = MainScript::Instance;
  stk::Economic* economic = Economic::Of(main);
  Currency* currency = economic ? economic->Get(CurrencyType) : nullptr;
  STK_GUARD(!currency, "No currency to pay a task reward [!!!]");
  currency->Add(Reward);
}

BuildingStage* TaskStep::TargetStage() const {
  // With three stages, 0 to 2 are valid and 3 gives null.
  if (!Building || Stage < 0 || Stage >= static_cast<int>(Building->Stages.size())) {
    return nullptr;
  }
  return &Building->Stages[static_cast<std::size_t>(Stage)];
}

}  // namespace stk
