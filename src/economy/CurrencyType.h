#pragma once
// The three currencies; the value is also the index in Economic's table.
#include "platform/reflect/Codec.h"

namespace stk {

enum class CurrencyType { Food = 0, Wood = 1, Iron = 2 };
STK_ENUM(CurrencyType, "Food", "Wood", "Iron")

}  // namespace stk
