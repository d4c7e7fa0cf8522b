#include "platform/ui/Screen.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"

namespace stk {
namespace {

// Kept as an engine service so that it goes with the engine it was set for.
struct ScreenSize {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};

const ScreenSize& Current() {
  static const ScreenSize kDefault;
  const ScreenSize* s = Engine::Get().Service<ScreenSize>();
  return s ? *s : kDefault;
}

}  // namespace

int Screen::Width() { return Current().width; }
int Screen::Height() { return Current().height; }
glm::vec2 Screen::Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }

void Screen::SetSize(int width, int height) {
  ScreenSize* s = Engine::Get().Service<ScreenSize>();
  if (!s) {
    auto owned = std::make_shared<ScreenSize>();
    s = owned.get();
    Engine::Get().SetService<ScreenSize>(std::move(owned));
  }
  s->width = std::max(width, 1);
  s->height = std::max(height, 1);
}

}  // namespace stk
