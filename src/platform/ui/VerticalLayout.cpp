/*
 * Makes the column layout known to the component system.
 */
#include "platform/ui/VerticalLayout.h"

namespace stk {

STK_REGISTER_COMPONENT(VerticalLayout)

}  // namespace stk
