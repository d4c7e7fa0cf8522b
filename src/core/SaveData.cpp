#include "core/SaveData.h"

namespace stk {

SaveData* SaveData::Instance = nullptr;

SaveData::~SaveData() {
  if (Instance == this) Instance = nullptr;
}

std::vector<SBase*>& SaveData::AllData() {
  // Never freed: fields held in statics leave it during program exit.
  static auto* all = new std::vector<SBase*>();
  return *all;
}

void SaveData::Init() {
  Instance = this;
  for (const PersistentMember& m : Members()) m.InitFields();
  // Both are counted up by one at every level end; a stored count at the integer limit would
  // overflow there.
  Level.KeepWithin(1, kMostLevels);
  LevelsPassed.KeepWithin(0, kMostLevels);
}

std::vector<PersistentMember> SaveData::Members() {
  return {
      PersistentMember::Single("TutorGameDone", &TutorGameDone),
      PersistentMember::Single("Level", &Level),
      PersistentMember::Single("LevelsPassed", &LevelsPassed),
      PersistentMember::Single("TimelineEnd", &TimelineEnd),
  };
}

STK_REGISTER_COMPONENT(SaveData)

}  // namespace stk
