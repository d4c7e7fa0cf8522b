#pragma once
// Lays the active children out one after another in a row (HorizontalLayout) or a column
// (VerticalLayout, top to bottom), each keeping its own size along the line. With
// `controlChildCrossSize` the children are stretched across to fill the padded area.
#include "platform/ui/LayoutGroup.h"

namespace stk {

class LinearLayout : public LayoutGroup {
  STK_COMPONENT(LinearLayout)
 public:
  static void Reflect(TypeBuilder<LinearLayout>& t) {
    t.Base<LayoutGroup>()
        .Field("spacing", &LinearLayout::spacing)
        .Field("controlChildCrossSize", &LinearLayout::controlChildCrossSize);
  }

  float spacing = 0.0f;
  bool controlChildCrossSize = false;

  void Arrange(const Rect& content) override;

 protected:
  virtual bool Vertical() const = 0;
};

}  // namespace stk
