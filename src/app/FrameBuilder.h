#pragma once
// Gathers what the window draws each frame: the main camera's view and clear colour, the
// world billboards and the screen canvases.
#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"

namespace stk {

class FrameBuilder {
 public:
  static RenderFrame Build(glm::ivec2 viewport);
};

}  // namespace stk
