#pragma once
// One pointer's record as the pointer event system hands it to UI components.
#include <glm/vec2.hpp>

namespace stk {

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0};       // screen pixels, origin bottom-left
  glm::vec2 delta{0};          // movement since the last event of this pointer
  glm::vec2 pressPosition{0};  // where it went down
  double pressTime = 0;        // real time when it went down
  bool dragging = false;
  bool used = false;
};

}  // namespace stk
