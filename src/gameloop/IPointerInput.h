#pragma once
// The play surface's gesture events (tap position, drag of a frame, pinch of a frame).
#include <glm/vec2.hpp>

#include "platform/core/Event.h"

namespace stk {

class IPointerInput {
 public:
  virtual ~IPointerInput() = default;

  virtual Event<glm::vec2>& TapEvent() = 0;
  virtual Event<glm::vec2>& MoveEvent() = 0;
  virtual Event<float>& ZoomEvent() = 0;
};

}  // namespace stk
