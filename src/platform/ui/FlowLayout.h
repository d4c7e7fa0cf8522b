#pragma once
// Lays the active children out in rows, left to right, each keeping its own size; a child
// that would pass the group's right edge starts the next row below. A row of counters that
// grow with their numbers so wraps instead of running into what stands beside it.
#include "platform/ui/LayoutGroup.h"

namespace stk {

class FlowLayout : public LayoutGroup {
  STK_COMPONENT(FlowLayout)
 public:
  static void Reflect(TypeBuilder<FlowLayout>& t) {
    t.Base<LayoutGroup>().Field("spacing", &FlowLayout::spacing);
  }

  glm::vec2 spacing{0.0f};  // between children of a row (x) and between rows (y)

  void Arrange(const Rect& content) override;
};

}  // namespace stk
