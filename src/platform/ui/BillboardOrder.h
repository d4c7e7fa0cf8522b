#pragma once
// Put on an indicator of a world canvas: indicators of a higher `order` are drawn over those
// of a lower one wherever they stand (a walker's bubble over the plate of the building it
// works behind); within one order the farther is drawn first.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class BillboardOrder : public Component {
  STK_COMPONENT(BillboardOrder)
 public:
  static void Reflect(TypeBuilder<BillboardOrder>& t) { t.Field("order", &BillboardOrder::order); }

  int order = 0;
};

}  // namespace stk
