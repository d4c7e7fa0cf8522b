#pragma once
// Children in a row, left to right.
#include "platform/ui/LinearLayout.h"

namespace stk {

class HorizontalLayout : public LinearLayout {
  STK_COMPONENT(HorizontalLayout)
 public:
  static void Reflect(TypeBuilder<HorizontalLayout>& t) { t.Base<LinearLayout>(); }

 protected:
  bool Vertical() const override { return false; }
};

}  // namespace stk
