#pragma once
// The game's few global persistent fields, on the application object. Init gives each
// member its key from its name, in declaration order (see Members).
#include <vector>

#include "core/PersistentMember.h"
#include "core/SField.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class SaveData : public Component {
  STK_COMPONENT(SaveData)

 public:
  static void Reflect(TypeBuilder<SaveData>&) {}
  ~SaveData() override;

  static SaveData* Instance;
  // Every persistent field initialised so far, in the order of their Init calls.
  static std::vector<SBase*>& AllData();

  SField<bool> TutorGameDone{false};
  // More levels than any game will have, far below the integer limit.
  static constexpr int kMostLevels = 1000000;

  SField<int> Level{1};
  SField<int> LevelsPassed{0};
  SField<bool> TimelineEnd{false};

  void Init();

  // The public members in declaration order. A new global field is added here too, under
  // its own name: the name is its key.
  std::vector<PersistentMember> Members();
};

}  // namespace stk
