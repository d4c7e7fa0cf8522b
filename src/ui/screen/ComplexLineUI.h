#pragma once
// A connector drawn as an elbow: down from the start node, across at a set height, and down
// into the end node.
#include "ui/screen/LineUI.h"

namespace stk {

class ComplexLineUI : public LineUI {
  STK_COMPONENT(ComplexLineUI)

 public:
  static void Reflect(TypeBuilder<ComplexLineUI>& t);

  RectTransform* fromLine = nullptr;
  RectTransform* middleLine = nullptr;
  RectTransform* reversedMiddleLine = nullptr;
  RectTransform* toLine = nullptr;
  float height = 0.5f;

  void Apply() override;
};

}  // namespace stk
