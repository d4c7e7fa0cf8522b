#pragma once
// The pointing hand's animation, as the value of its integer parameter "State".
#include "platform/reflect/TypeBuilder.h"

namespace stk {

enum class HandState { Static = 0, Clicking = 1, ClickDown = 2, ClickUp = 3, Eight = 4 };
STK_ENUM(HandState, "Static", "Clicking", "ClickDown", "ClickUp", "Eight")

}  // namespace stk
