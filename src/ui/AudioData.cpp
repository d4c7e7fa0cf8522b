#include "ui/AudioData.h"

namespace stk {
STK_REGISTER_COMPONENT(AudioData)
}  // namespace stk
