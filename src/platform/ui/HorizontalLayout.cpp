/*
 * Registers the row layout as a component; its behaviour comes from LinearLayout.
 */
#include "platform/ui/HorizontalLayout.h"

namespace stk {

STK_REGISTER_COMPONENT(HorizontalLayout)

}  // namespace stk
