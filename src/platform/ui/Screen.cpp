/*
 * Holds the display size and safe insets in a service of the current engine. Writers create the
 * service on first use; readers fall back to a shared default and create nothing. Insets are
 * stored as given and cut to fit each time the safe rectangle is read, so they return in full when
 * the window grows again.
 */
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
  ScreenInsets insets;
};

ScreenSize& Owned() {
  ScreenSize* s = Engine::Get().Service<ScreenSize>();
  if (!s) {
    auto owned = std::make_shared<ScreenSize>();
    s = owned.get();
    Engine::Get().SetService<ScreenSize>(std::move(owned));
  }
  return *s;
}

// One side's insets within a length, leaving at least one pixel between them.
glm::vec2 Fit(int low, int high, int length) {
  float a = static_cast<float>(std::max(low, 0));
  float b = static_cast<float>(std::max(high, 0));
  float room = static_cast<float>(length) - 1.0f;
  if (a + b > room) {
    // Insets of 80 and 40 in a length of 100 have room for 99, so both are scaled by 0.825 to 66
    // and 33, keeping their ratio and one pixel between.
    float cut = room / (a + b);
    a *= cut;
    b *= cut;
  }
  return {a, b};
}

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
  ScreenSize& s = Owned();
  s.width = std::max(width, 1);
  s.height = std::max(height, 1);
}

void Screen::SetSafeInsets(const ScreenInsets& insets) { Owned().insets = insets; }

ScreenInsets Screen::SafeInsets() { return Current().insets; }

Rect Screen::SafeRect() {
  const ScreenSize& s = Current();
  glm::vec2 x = Fit(s.insets.left, s.insets.right, s.width);
  // Bottom comes first because y counts upwards.
  glm::vec2 y = Fit(s.insets.bottom, s.insets.top, s.height);
  return {x.x, y.x, static_cast<float>(s.width) - x.x - x.y,
          static_cast<float>(s.height) - y.x - y.y};
}

}  // namespace stk
