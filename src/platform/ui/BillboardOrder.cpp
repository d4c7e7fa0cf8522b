/*
 * Registers the indicator draw-order component; everything else is in its header.
 */
#include "platform/ui/BillboardOrder.h"

namespace stk {

STK_REGISTER_COMPONENT(BillboardOrder)

}  // namespace stk
