#pragma once
// Scene data names the two mixer groups "Music" and "Sound".
#include "platform/audio/AudioDevice.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

STK_ENUM(AudioGroup, "Music", "Sound")

}  // namespace stk
