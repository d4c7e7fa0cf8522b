#pragma once
// Lays the active children out in a grid of equal cells, filling rows (or columns) from a
// start corner. Children get anchors at the group's top-left and the cell size.
#include <glm/vec2.hpp>

#include "platform/ui/LayoutGroup.h"

namespace stk {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
STK_ENUM(GridCorner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")

enum class GridAxis { Horizontal, Vertical };
STK_ENUM(GridAxis, "Horizontal", "Vertical")

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
STK_ENUM(GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount")

class GridLayout : public LayoutGroup {
  STK_COMPONENT(GridLayout)
 public:
  static void Reflect(TypeBuilder<GridLayout>& t) {
    t.Base<LayoutGroup>()
        .Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("startCorner", &GridLayout::startCorner)
        .Field("startAxis", &GridLayout::startAxis)
        .Field("constraint", &GridLayout::constraint)
        .Field("constraintCount", &GridLayout::constraintCount);
  }

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;  // fill rows first, or columns first
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;  // columns or rows for the fixed constraints (at least 1)

  void Arrange(const Rect& content) override;
  // Columns and rows used for `count` children in a content rectangle of `size`.
  glm::ivec2 GridSize(int count, glm::vec2 size) const;
};

}  // namespace stk
