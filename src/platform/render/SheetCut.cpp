#include "platform/render/SheetCut.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace stk {

bool SheetCut::IsFloor(const glm::mat4& model) {
  const float width = glm::length(glm::vec3(model[0])), height = glm::length(glm::vec3(model[1])),
              depth = glm::length(glm::vec3(model[2]));
  return width * depth > 400.0f && height < 0.1f * std::min(width, depth);
}

bool SheetCut::Cut(const MeshInstance& sheet, const MeshInstance& box,
                   std::vector<MeshInstance>& out) {
  if (sheet.kind != ShapeKind::Plane || box.kind != ShapeKind::Box) return false;
  if (!(box.colour.a >= 1.0f)) return false;
  if (!(std::abs(glm::determinant(sheet.model)) > 1e-12f)) return false;
  // The box in the sheet's own space, where the sheet is the square |x|, |z| <= 0.5 at y = 0.
  const glm::mat4 inSheet = glm::inverse(sheet.model) * box.model;
  // Each of the box's axes must run along one of the sheet's, so that the box is exactly
  // the bounds of its corners there.
  for (int axis = 0; axis < 3; ++axis) {
    const glm::vec3 a = glm::abs(glm::vec3(inSheet[axis]));
    const float longest = std::max({a.x, a.y, a.z});
    if (!(longest > 0)) return false;
    int significant = 0;
    for (int c = 0; c < 3; ++c) significant += a[c] > longest * 1e-4f ? 1 : 0;
    if (significant != 1) return false;
  }
  glm::vec3 low(1e30f), high(-1e30f);
  for (int c = 0; c < 8; ++c) {
    const glm::vec3 p(
        inSheet * glm::vec4(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f, 1));
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The sheet must pass through the box's inside, not touch its top or bottom face: a sheet
  // lying on the box's top is seen.
  const float margin = 1e-4f * (high.y - low.y);
  if (!(low.y < -margin && high.y > margin)) return false;
  const float x0 = std::max(low.x, -0.5f), x1 = std::min(high.x, 0.5f);
  const float z0 = std::max(low.z, -0.5f), z1 = std::min(high.z, 0.5f);
  if (!(x0 < x1 && z0 < z1)) return false;

  auto piece = [&](float ax, float bx, float az, float bz) {
    if (!(bx - ax > 0) || !(bz - az > 0)) return;
    MeshInstance part = sheet;
    part.model = sheet.model *
                 glm::scale(glm::translate(glm::mat4(1), {(ax + bx) * 0.5f, 0, (az + bz) * 0.5f}),
                            {bx - ax, 1, bz - az});
    out.push_back(part);
  };
  piece(-0.5f, x0, -0.5f, 0.5f);  // the full-length strips either side
  piece(x1, 0.5f, -0.5f, 0.5f);
  piece(x0, x1, -0.5f, z0);  // and the two between them
  piece(x0, x1, z1, 0.5f);
  return true;
}

}  // namespace stk
