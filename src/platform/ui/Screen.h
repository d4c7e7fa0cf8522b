#pragma once
// The display size in pixels that screen canvases lay out on and pointers are measured in.
// The runner sets it from the window (or from --size when headless); it belongs to the
// current engine, so Engine::Reset brings back the default of 1280x720.
#include <glm/vec2.hpp>

namespace stk {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int Width();
  static int Height();
  static glm::vec2 Size();
  // Sizes below one pixel are raised to one, so layouts never divide by zero.
  static void SetSize(int width, int height);
};

}  // namespace stk
