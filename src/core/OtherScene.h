#pragma once
// Scenes other than levels; a scene's name is its enumerator's name.
#include "platform/reflect/Codec.h"

namespace stk {

enum class OtherScene { Hub = 0 };
STK_ENUM(OtherScene, "Hub")

}  // namespace stk
