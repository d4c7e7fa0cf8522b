/*
 * Hands scripted touches and background stays to the window, so they come back through the input
 * path WindowRunner forwards.
 */
#include "app/WindowScriptWorld.h"

#ifdef STOCKADE_HAVE_DESKTOP
#include "platform/sdl/SdlWindow.h"

namespace stk {

void WindowScriptWorld::PushFinger(std::int64_t finger, glm::vec2 position,
                                   PointerSample::Phase phase) {
  window_.InjectFinger(finger, position, phase);
}

std::string WindowScriptWorld::Background(double seconds) {
  window_.InjectBackground(seconds);
  return {};
}

}  // namespace stk
#endif
