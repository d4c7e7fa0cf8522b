/*
 * Adds the level's live state to the state dump. Register hands StateDump three static callbacks
 * under section names and Unregister takes the same names away, so the two lists must match. Each
 * callback reads the GameScript instance afresh when called and keeps no state. Without an
 * instance Level still writes its fields with defaults, Day gives a null value and Buildings an
 * empty array, so a reader has to accept all three shapes.
 */
#include "gameloop/GameStateDump.h"

#include "buildings/Building.h"
#include "gameloop/GameScript.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"

namespace stk {

using ojson = nlohmann::ordered_json;

void GameStateDump::Register() {
  StateDump::AddSection("level", &GameStateDump::Level);
  StateDump::AddSection("day", &GameStateDump::Day);
  StateDump::AddSection("buildings", &GameStateDump::Buildings);
}

void GameStateDump::Unregister() {
  StateDump::RemoveSection("level");
  StateDump::RemoveSection("day");
  StateDump::RemoveSection("buildings");
}

ojson GameStateDump::Level() {
  GameScript* game = GameScript::Instance;
  ojson j;
  j["currentLevel"] = GameScript::CurrentLevel;
  j["isPlaying"] = game ? game->IsPlaying : false;
  j["timeToLargeWave"] = game ? game->TimeToLargeWave.Value() : 0.0f;
  return j;
}

ojson GameStateDump::Day() {
  GameScript* game = GameScript::Instance;
  ojson j;
  if (!game) return j;
  int index = game->DayIndex();
  j["index"] = index;
  // The index is written as it stands, but it picks a name only when it lies inside dayTimes; with
  // 3 day times, 3 or -1 gives an empty name instead of a read outside the vector.
  bool valid = index >= 0 && index < static_cast<int>(game->dayTimes.size());
  j["name"] = valid ? game->dayTimes[static_cast<std::size_t>(index)].Name : std::string();
  j["dayTime"] = game->DayTime();
  j["days"] = game->Days();
  ojson durations = ojson::array();
  for (const GameDayTime& d : game->dayTimes) durations.push_back(d.Duration);
  j["durations"] = durations;
  return j;
}

ojson GameStateDump::Buildings() {
  ojson list = ojson::array();
  GameScript* game = GameScript::Instance;
  if (!game) return list;
  for (Building* b : game->Buildings) {
    if (!b) continue;
    ojson j;
    j["slsName"] = b->slsName;
    j["path"] = b->Object()->Path();
    j["titleName"] = b->titleName;
    j["active"] = b->Object()->ActiveInHierarchy();
    j["stage"] = b->Stage.Value();
    j["stagesCount"] = b->Stages.size();
    j["isUpgrading"] = b->IsUpgrading();
    j["citizensCount"] = b->CitizensCount.Value();
    j["workers"] = b->Citizens.size();
    j["maxCitizens"] = b->MaxCitizens();
    j["addIncomeTotal"] = b->AddIncomeTotal();
    j["incomeTime"] = b->incomeTime;
    j["incomeCurrency"] = std::string(EnumName(b->incomeCurrencyType));
    list.push_back(j);
  }
  return list;
}

}  // namespace stk
