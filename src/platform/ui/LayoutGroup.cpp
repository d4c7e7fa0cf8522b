/*
 * Gathers the children that take part in a layout and turns a place measured from the group's
 * top-left corner into a child's anchors, size and position.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace stk {

STK_REGISTER_COMPONENT(LayoutGroup)

void LayoutGroup::ArrangeNow() { RectTransform::ContentRect(Object()); }

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  for (std::size_t i = 0; i < Object()->ChildCount(); ++i) {
    SceneObject* child = Object()->Child(i);
    if (!child->ActiveSelf()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::Place(RectTransform* child, float left, float top, glm::vec2 size) {
  // Anchored at the parent's top-left so that the place does not depend on its size.
  child->anchorMin = child->anchorMax = {0.0f, 1.0f};
  child->sizeDelta = size;
  // The position is that of the pivot, with y pointing up: left 10, top 20, size 100x50 and pivot
  // (0.5, 0.5) give (60, -45).
  child->anchoredPosition = {left + size.x * child->pivot.x,
                             -(top + size.y * (1.0f - child->pivot.y))};
}

}  // namespace stk
