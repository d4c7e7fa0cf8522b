/*
 * Measures the laid-out children in one pass, then places them in a second, because where the
 * first one starts depends on the length of the whole line.
 */
#include "platform/ui/LinearLayout.h"

#include "platform/ui/RectTransform.h"

namespace stk {

STK_REGISTER_COMPONENT(LinearLayout)

void LinearLayout::Arrange(const Rect& content) {
  std::vector<RectTransform*> children = LaidOutChildren();
  if (children.empty()) return;
  const int main = Vertical() ? 1 : 0;
  const int cross = 1 - main;
  glm::vec2 available(content.width - padding.left - padding.right,
                      content.height - padding.top - padding.bottom);

  std::vector<glm::vec2> sizes;
  float total = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* c : children) {
    glm::vec2 size = (c->anchorMax - c->anchorMin) * content.Size() + c->sizeDelta;
    if (controlChildCrossSize) size[cross] = available[cross];
    sizes.push_back(size);
    total += size[main];
  }

  const glm::vec2 fraction(HorizontalFraction(childAlignment), VerticalFraction(childAlignment));
  const glm::vec2 start(padding.left, padding.top);
  // Shares out the free room by alignment: two children 100 long with spacing 10 total 210, so
  // with 400 available and centred the pen starts 95 past the padding.
  float pen = start[main] + (available[main] - total) * fraction[main];
  for (std::size_t i = 0; i < children.size(); ++i) {
    glm::vec2 at;
    at[main] = pen;
    at[cross] = start[cross] + (available[cross] - sizes[i][cross]) * fraction[cross];
    Place(children[i], at.x, at.y, sizes[i]);
    pen += sizes[i][main] + spacing;
  }
}

}  // namespace stk
