#pragma once
// Base of the widgets that draw something (images, texts): a colour, and whether the
// widget catches the pointer (a raycast target blocks what lies under it).
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Graphic : public Component {
  STK_COMPONENT(Graphic)
 public:
  static void Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

  Color color;
  bool raycastTarget = true;
};

}  // namespace stk
