#pragma once
// The script's view of a game in a window: what EngineScriptWorld gives, except that the
// touch commands' fingers and the stays in the background go through the window's own
// event queue, as a phone's touch screen and its home button would.
// Only built with the desktop back ends.
#ifdef STOCKADE_HAVE_DESKTOP
#include "app/EngineScriptWorld.h"

namespace stk {

class SdlWindow;

class WindowScriptWorld : public EngineScriptWorld {
 public:
  explicit WindowScriptWorld(SdlWindow& window) : window_(window) {}

  void PushFinger(std::int64_t finger, glm::vec2 position, PointerSample::Phase phase) override;
  std::string Background(double seconds) override;

 private:
  SdlWindow& window_;
};

}  // namespace stk
#endif
