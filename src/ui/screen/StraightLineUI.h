#pragma once
// A connector drawn as one straight bar from node to node.
#include "ui/screen/LineUI.h"

namespace stk {

class StraightLineUI : public LineUI {
  STK_COMPONENT(StraightLineUI)

 public:
  static void Reflect(TypeBuilder<StraightLineUI>& t);

  RectTransform* lineRect = nullptr;

  void Apply() override;
};

}  // namespace stk
