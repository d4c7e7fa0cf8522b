/*
 * Works out how many columns and rows a group's children need and puts each child in its cell.
 * Arrange gets the grid from GridSize, measures the block of cells really used, shifts that block
 * by the child alignment and then places the children in order, mirroring cells for the start
 * corner.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>

#include "platform/ui/RectTransform.h"

namespace stk {

STK_REGISTER_COMPONENT(GridLayout)

namespace {

// Rounds up for a non-negative a and a positive b: CeilDiv(7, 3) is 9 / 3 = 3.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// How many cells of `cell` with `gap` between them fit in `space` (at least one).
int CellsThatFit(float space, float cell, float gap) {
  if (!(cell + gap > 0)) return 1;
  // n cells need only n - 1 gaps, so one gap is added to the space: 320 with cells of 100 and gaps
  // of 10 gives 330.001 / 110, so 3. The small extra keeps rounding errors from losing a cell that
  // fits exactly.
  return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}

}  // namespace

glm::ivec2 GridLayout::GridSize(int count, glm::vec2 size) const {
  count = std::max(count, 1);
  int fixed = std::max(constraintCount, 1);
  int columns = 1, rows = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = fixed;
    rows = CeilDiv(count, columns);
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = fixed;
    columns = CeilDiv(count, rows);
  } else if (startAxis == GridAxis::Horizontal) {
    columns = CellsThatFit(size.x - padding.left - padding.right, cellSize.x, spacing.x);
    rows = CeilDiv(count, columns);
  } else {
    rows = CellsThatFit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
    columns = CeilDiv(count, rows);
  }
  return {columns, rows};
}

void GridLayout::Arrange(const Rect& content) {
  std::vector<RectTransform*> children = LaidOutChildren();
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  glm::ivec2 grid = GridSize(count, content.Size());

  // Cells actually used, for aligning the block inside the padded area.
  int usedX, usedY;
  if (startAxis == GridAxis::Horizontal) {
    // Two children in a grid five columns wide use two, so centring works on those two and not on
    // empty cells.
    usedX = std::min(grid.x, count);
    usedY = std::min(grid.y, CeilDiv(count, grid.x));
  } else {
    usedY = std::min(grid.y, count);
    usedX = std::min(grid.x, CeilDiv(count, grid.y));
  }
  glm::vec2 required(usedX * cellSize.x + (usedX - 1) * spacing.x,
                     usedY * cellSize.y + (usedY - 1) * spacing.y);
  glm::vec2 available(content.width - padding.left - padding.right,
                      content.height - padding.top - padding.bottom);
  float startX = padding.left + (available.x - required.x) * HorizontalFraction(childAlignment);
  float startY = padding.top + (available.y - required.y) * VerticalFraction(childAlignment);

  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < count; ++i) {
    int column, row;
    if (startAxis == GridAxis::Horizontal) {
      column = i % grid.x;
      row = i / grid.x;
    } else {
      column = i / grid.y;
      row = i % grid.y;
    }
    // Mirrored within the used block: with usedX at 3, column 0 becomes 2 and column 2 becomes 0.
    if (fromRight) column = usedX - 1 - column;
    if (fromBottom) row = usedY - 1 - row;
    Place(children[i], startX + (cellSize.x + spacing.x) * column,
          startY + (cellSize.y + spacing.y) * row, cellSize);
  }
}

}  // namespace stk
