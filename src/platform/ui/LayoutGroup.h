#pragma once
// Base of the components that place their children's rectangles (grids, rows, columns).
// Layout runs headless whenever the rectangles are laid out: from the canvas down, each
// group arranges its active children once its own rectangle is known.
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace stk {

class RectTransform;

struct RectPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void Reflect(RecordBuilder<RectPadding>& r) {
    r.Field("left", &RectPadding::left)
        .Field("right", &RectPadding::right)
        .Field("top", &RectPadding::top)
        .Field("bottom", &RectPadding::bottom);
  }
};

class LayoutGroup : public Component {
  STK_COMPONENT(LayoutGroup)
 public:
  static void Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
  }

  RectPadding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children inside `content`, the group's own rectangle (local units).
  virtual void Arrange(const Rect& content) = 0;
  // Lays out now from the canvas down (the group's rectangle and its children's).
  void ArrangeNow();

 protected:
  // Children that take part: active themselves, with a RectTransform, in child order.
  std::vector<RectTransform*> LaidOutChildren() const;
  // Puts a child's rectangle at (left, top), measured from the group's top-left corner
  // (x right, y down), with the given size.
  static void Place(RectTransform* child, float left, float top, glm::vec2 size);
};

}  // namespace stk
