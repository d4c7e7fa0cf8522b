// Flat-shading layout of the unit shapes: each triangle ends on a vertex of its own that
// carries its face normal, and the triangles are the shape's own.
#include "platform/render/FaceMesh.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <set>

namespace stk {
namespace {

TEST(FaceMeshTest, EveryTriangleEndsOnItsOwnVertexWithItsFaceNormal) {
  for (int n = 0; n < 4 * kShapeKindCount; ++n) {
    const auto kind = static_cast<ShapeKind>(n % kShapeKindCount);
    const bool coarse = (n / kShapeKindCount) % 2 == 1, twoSided = n >= 2 * kShapeKindCount;
    const ShapeMesh shape = ShapeMesh::Build(kind, coarse);
    const FaceMesh mesh = FaceMesh::Build(shape, twoSided);
    const std::size_t triangles = shape.indices.size() / 3 * (twoSided ? 2 : 1);
    ASSERT_EQ(mesh.indices.size(), triangles * 3) << n;
    // About one vertex a face, never the three of unshared corners.
    EXPECT_LE(mesh.vertices.size(), triangles + shape.positions.size()) << n;

    std::set<std::uint16_t> last;
    float facing = 0;  // sum of normal . outwards, front and back faces cancel when two-sided
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      for (int c = 0; c < 3; ++c) ASSERT_LT(mesh.indices[t + c], mesh.vertices.size()) << n;
      EXPECT_TRUE(last.insert(mesh.indices[t + 2]).second) << "shared last vertex, shape " << n;
      const glm::vec3 a = mesh.vertices[mesh.indices[t]].position,
                      b = mesh.vertices[mesh.indices[t + 1]].position,
                      c = mesh.vertices[mesh.indices[t + 2]].position;
      const glm::vec3 normal = mesh.vertices[mesh.indices[t + 2]].normal;
      const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
      EXPECT_GT(glm::dot(face, normal), 0.999f) << "shape " << n << " triangle " << t / 3;
      const glm::vec3 out = kind == ShapeKind::Plane ? glm::vec3(0, 1, 0) : (a + b + c) / 3.0f;
      facing += glm::dot(normal, glm::normalize(out));
    }
    if (twoSided) {
      EXPECT_NEAR(facing, 0.0f, 1e-3f) << n;
    } else {
      EXPECT_GT(facing, 0.0f) << n;
    }
  }
}

}  // namespace
}  // namespace stk
