#include "ui/AudioController.h"

namespace stk {
STK_REGISTER_COMPONENT(AudioController)
}  // namespace stk
