#include "platform/ui/Graphic.h"

namespace stk {

STK_REGISTER_COMPONENT(Graphic)

}  // namespace stk
