#pragma once
// An axis-aligned rectangle: x, y is the bottom-left corner (y up), width and height its size.
#include <glm/vec2.hpp>

namespace stk {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a point on the border of two widgets hits both.
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace stk
