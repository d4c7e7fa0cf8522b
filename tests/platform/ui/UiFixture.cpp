/*
 * Registers the pointer-recording test component with the engine's component system.
 */
#include "platform/ui/UiFixture.h"

namespace stk::test {

STK_REGISTER_COMPONENT(UiPointerProbe)

}  // namespace stk::test
