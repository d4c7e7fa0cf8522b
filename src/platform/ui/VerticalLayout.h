#pragma once
// Children in a column, top to bottom.
#include "platform/ui/LinearLayout.h"

namespace stk {

class VerticalLayout : public LinearLayout {
  STK_COMPONENT(VerticalLayout)
 public:
  static void Reflect(TypeBuilder<VerticalLayout>& t) { t.Base<LinearLayout>(); }

 protected:
  bool Vertical() const override { return true; }
};

}  // namespace stk
