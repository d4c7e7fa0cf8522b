/*
 * Generates the unit meshes as indexed triangles. Build picks the level of detail, then makes
 * round shapes by having Lathe turn a profile of (height, radius) rows about the y axis, and the
 * box and plane from their corners. Lathe and BuildBox pay no heed to winding, because
 * OrientOutwards settles it as the last step; the plane sets its own.
 */
#include "platform/render/ShapeMesh.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <utility>

namespace stk {

namespace {

// Round shapes: segments around, and rings from pole to pole of a sphere; the coarse
// meshes serve shapes only a few pixels across.
struct Detail {
  int segments;
  // Keep this even: a Hemisphere takes rings / 2 steps, 3 for fine and 2 for coarse.
  int rings;
};
constexpr Detail kFine{12, 6}, kCoarse{8, 4};
constexpr float kPi = 3.14159265358979f;

glm::vec3 OnCircle(int i, int segments, float radius, float y) {
  const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// 16 bits are plenty: the largest mesh, the fine capsule, has 6 rings of 12 and 2 poles, 74
// vertices.
std::uint16_t Index(std::size_t i) { return static_cast<std::uint16_t>(i); }

// A ring of `segments` vertices at each of the given heights and radii, closed at both ends
// by a pole (radius 0 rows are poles). Covers cylinder, cone, sphere and capsule.
ShapeMesh Lathe(const std::vector<std::pair<float, float>>& rows, int segments) {
  ShapeMesh mesh;
  std::vector<int> starts;
  for (const auto& [y, r] : rows) {
    starts.push_back(static_cast<int>(mesh.positions.size()));
    // The exact comparison works because callers pass poles as a literal 0, never as a computed
    // radius.
    const int count = r == 0.0f ? 1 : segments;
    for (int i = 0; i < count; ++i) mesh.positions.push_back(OnCircle(i, segments, r, y));
  }
  for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
    const bool poleA = rows[row].second == 0.0f, poleB = rows[row + 1].second == 0.0f;
    for (int i = 0; i < segments; ++i) {
      // Joins the last segment to the first vertex of the ring: with 12 segments, i = 11 gives j =
      // 0.
      const int j = (i + 1) % segments;
      const int a0 = starts[row] + (poleA ? 0 : i), a1 = starts[row] + (poleA ? 0 : j);
      const int b0 = starts[row + 1] + (poleB ? 0 : i), b1 = starts[row + 1] + (poleB ? 0 : j);
      // Between two rings a segment is a quad of two triangles. At a pole one edge shrinks to a
      // point, so the triangle resting on that edge is left out.
      if (!poleA) mesh.indices.insert(mesh.indices.end(), {Index(a0), Index(a1), Index(b0)});
      if (!poleB) mesh.indices.insert(mesh.indices.end(), {Index(a1), Index(b1), Index(b0)});
    }
  }
  return mesh;
}

ShapeMesh BuildBox() {
  ShapeMesh mesh;
  // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 is (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i)
    mesh.positions.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  // Corners go round the edge of each face, so the diagonal from the first to the third splits it
  // into two proper triangles.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces)
    mesh.indices.insert(mesh.indices.end(), {Index(f[0]), Index(f[1]), Index(f[2]), Index(f[0]),
                                             Index(f[2]), Index(f[3])});
  return mesh;
}

ShapeMesh BuildPlane() {
  ShapeMesh mesh;
  mesh.positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  mesh.indices = {0, 2, 1, 0, 3, 2};  // seen from above
  return mesh;
}

// Rows run from top to bottom in both halves: the upper one starts at its pole and the lower one
// ends there, so they can be joined in that order. yScale squashes the height and leaves the
// radius alone.
std::vector<std::pair<float, float>> Hemisphere(float centreY, float radius, float yScale,
                                                bool upper, int rings) {
  std::vector<std::pair<float, float>> rows;
  const int steps = rings / 2;
  for (int k = 0; k <= steps; ++k) {
    // With 3 steps the upper half takes 90, 60, 30 and 0 degrees above the equator, the lower half
    // 0, 30, 60 and 90 below it.
    const float a = kPi * 0.5f * static_cast<float>(upper ? steps - k : k) / steps;
    const float r = radius * std::cos(a);
    // In floats the cosine of 90 degrees is not exactly 0, and Lathe would then build a tiny ring,
    // so the pole's radius is set to 0 outright.
    rows.push_back({centreY + (upper ? 1.0f : -1.0f) * radius * yScale * std::sin(a),
                    k == (upper ? 0 : steps) ? 0.0f : r});
  }
  return rows;
}

}  // namespace

// Swaps two corners of a triangle whose normal points back towards `inside`. This suits convex
// shapes with that point in their interior, as the ones built here are around the origin.
void ShapeMesh::OrientOutwards(const glm::vec3& inside) {
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const glm::vec3 a = positions[indices[t]], b = positions[indices[t + 1]],
                    c = positions[indices[t + 2]];
    const glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0)
      std::swap(indices[t + 1], indices[t + 2]);
  }
}

ShapeMesh ShapeMesh::Build(ShapeKind kind, bool coarse) {
  const Detail detail = coarse ? kCoarse : kFine;
  const int n = detail.segments, rings = detail.rings;
  ShapeMesh mesh;
  switch (kind) {
    case ShapeKind::Box:
      mesh = BuildBox();
      break;
    case ShapeKind::Plane:
      // Returns before the orientation step, which could decide nothing here: the origin lies in
      // the plane itself.
      return BuildPlane();
    case ShapeKind::Cylinder:
      mesh = Lathe({{0.5f, 0.0f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, 0.0f}}, n);
      break;
    case ShapeKind::Cone:
      mesh = Lathe({{0.5f, 0.0f}, {-0.5f, 0.5f}, {-0.5f, 0.0f}}, n);
      break;
    case ShapeKind::Sphere: {
      auto rows = Hemisphere(0.0f, 0.5f, 1.0f, true, rings);
      const auto lower = Hemisphere(0.0f, 0.5f, 1.0f, false, rings);
      // Skips the lower half's first row, as both halves have their equator at y = 0 and a second
      // copy would add a band of no height.
      rows.insert(rows.end(), lower.begin() + 1, lower.end());
      mesh = Lathe(rows, n);
      break;
    }
    case ShapeKind::Capsule: {
      // Caps squashed to half height so that a (d, 2d, d) scale makes them round.
      auto rows = Hemisphere(0.25f, 0.5f, 0.5f, true, rings);
      const auto lower = Hemisphere(-0.25f, 0.5f, 0.5f, false, rings);
      // Here both equators stay, at y = 0.25 and -0.25, and the band between them becomes the
      // straight side.
      rows.insert(rows.end(), lower.begin(), lower.end());
      mesh = Lathe(rows, n);
      break;
    }
  }
  mesh.OrientOutwards(glm::vec3(0.0f));
  return mesh;
}

}  // namespace stk
