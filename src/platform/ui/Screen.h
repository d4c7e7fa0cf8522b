#pragma once
// The display size in pixels that screen canvases lay out on and pointers are measured in.
// The runner sets it from the window (or from --size when headless); it belongs to the
// current engine, so Engine::Reset brings back the default of 1280x720.
#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"

namespace stk {

// How far a phone's notch, rounded corners and home bar reach into each edge, in pixels.
struct ScreenInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int Width();
  static int Height();
  static glm::vec2 Size();
  // Sizes below one pixel are raised to one, so layouts never divide by zero.
  static void SetSize(int width, int height);

  // The part of the display that nothing covers: screen canvases lay their widgets out in
  // it. Insets that would leave less than a pixel are cut back, so a window made smaller
  // than its insets still has a rectangle to lay out on.
  static void SetSafeInsets(const ScreenInsets& insets);
  static ScreenInsets SafeInsets();
  static Rect SafeRect();  // screen pixels, origin bottom-left
};

}  // namespace stk
