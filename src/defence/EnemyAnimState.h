#pragma once
// The zombie's body states, as written to its "State" animation parameter.
#include "platform/reflect/Codec.h"

namespace stk {

enum class EnemyAnimState { Idle = 0, Move = 1, Attack = 2 };
STK_ENUM(EnemyAnimState, "Idle", "Move", "Attack")

}  // namespace stk
