#include "platform/ui/FlowLayout.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace stk {

STK_REGISTER_COMPONENT(FlowLayout)

void FlowLayout::Arrange(const Rect& content) {
  const float width = content.width - padding.left - padding.right;
  float left = 0.0f;
  float top = padding.top;
  float rowHeight = 0.0f;
  bool rowEmpty = true;
  for (RectTransform* c : LaidOutChildren()) {
    const glm::vec2 size = (c->anchorMax - c->anchorMin) * content.Size() + c->sizeDelta;
    // A child wider than the whole row still gets a row of its own.
    if (!rowEmpty && left + size.x > width + 0.01f) {
      top += rowHeight + spacing.y;
      left = 0.0f;
      rowHeight = 0.0f;
      rowEmpty = true;
    }
    Place(c, padding.left + left, top, size);
    left += size.x + spacing.x;
    rowHeight = std::max(rowHeight, size.y);
    rowEmpty = false;
  }
}

}  // namespace stk
