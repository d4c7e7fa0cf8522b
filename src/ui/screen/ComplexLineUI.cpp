/*
 * Adds an elbow shape to the plain connector by moving the anchors of its pieces to one shared
 * height.
 */
#include "ui/screen/ComplexLineUI.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace stk {

STK_REGISTER_COMPONENT(ComplexLineUI)

void ComplexLineUI::Reflect(TypeBuilder<ComplexLineUI>& t) {
  t.Base<LineUI>()
      .Field("fromLine", &ComplexLineUI::fromLine)
      .Field("middleLine", &ComplexLineUI::middleLine)
      .Field("reversedMiddleLine", &ComplexLineUI::reversedMiddleLine)
      .Field("toLine", &ComplexLineUI::toLine)
      .Field("height", &ComplexLineUI::height);
}

// The base sizes the whole connector first. With height 0.3, fromLine starts at y 0.3, both middle
// pieces have 0.3 as lower and upper anchor, and toLine ends at 0.3, so the pieces meet.
void ComplexLineUI::Apply() {
  LineUI::Apply();
  float y = std::clamp(height, 0.0f, 1.0f);
  if (fromLine) fromLine->SetAnchors({fromLine->anchorMin.x, y}, fromLine->anchorMax);
  for (RectTransform* middle : {middleLine, reversedMiddleLine}) {
    if (middle) middle->SetAnchors({middle->anchorMin.x, y}, {middle->anchorMax.x, y});
  }
  if (toLine) toLine->SetAnchors(toLine->anchorMin, {toLine->anchorMax.x, y});
}

}  // namespace stk
