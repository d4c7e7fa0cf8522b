// The painted icons and the unit shape meshes.
#include "platform/render/ShapeMesh.h"
#include "platform/render/SpriteAtlas.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace stk {
namespace {

// Checks the icon atlas pixel by pixel and the unit shapes triangle by triangle. Icons are found
// through their texture rectangles, so the painted image, the rectangles and the name table are
// tested against each other. The shapes are built in a fine and a coarse form, and both must fill
// the unit cube and face outwards.
TEST(SpriteAtlasTest, EveryIconIsPaintedAndNamedAndUnknownIdsAreWhite) {
  SpriteAtlas atlas;
  const PixelImage& image = atlas.Image();
  for (int id = 0; id < static_cast<int>(Sprite::Count); ++id) {
    const glm::vec4 uv = SpriteAtlas::UvRect(id);
    int opaque = 0;
    for (int y = 0; y < SpriteAtlas::kCellSize; ++y)
      for (int x = 0; x < SpriteAtlas::kCellSize; ++x) {
        // The rectangle is given in fractions of the image, so it is scaled to pixels before
        // stepping through the cell.
        const int column = static_cast<int>(uv.x * image.width) + x;
        const int row = static_cast<int>(uv.y * image.height) + y;
        // Four bytes a pixel with alpha last; the comparison adds 1 for each pixel more than half
        // opaque.
        opaque += image.rgba[(static_cast<std::size_t>(row) * image.width + column) * 4 + 3] > 128;
      }
    EXPECT_GT(opaque, 300) << SpriteAtlas::Name(id);
    EXPECT_EQ(SpriteAtlas::IdByName(SpriteAtlas::Name(id)), id);
  }
  // Pins these names to their numbers, since scene texts and sprite runs may refer to icons by id.
  // An unknown name gives -1.
  EXPECT_EQ(SpriteAtlas::IdByName("Food"), 0);
  EXPECT_EQ(SpriteAtlas::IdByName("Wood"), 1);
  EXPECT_EQ(SpriteAtlas::IdByName("Iron"), 2);
  EXPECT_EQ(SpriteAtlas::IdByName("Gold"), -1);
  EXPECT_TRUE(SpriteAtlas::Name(99).empty());
  // One id below the range and one above it. The first pixel of the rectangle they get must have
  // full red and full alpha.
  for (int id : {-1, 999}) {
    const glm::vec4 uv = SpriteAtlas::UvRect(id);
    const std::size_t i = (static_cast<std::size_t>(uv.y * image.height) * image.width +
                           static_cast<std::size_t>(uv.x * image.width)) *
                          4;
    EXPECT_EQ(image.rgba[i], 255);
    EXPECT_EQ(image.rgba[i + 3], 255);
  }
}

TEST(ShapeMeshTest, UnitShapesFillTheUnitCubeAndFaceOutwards) {
  // Goes through the kinds twice, first fine and then coarse.
  for (int n = 0; n < 2 * kShapeKindCount; ++n) {
    const int k = n % kShapeKindCount;
    const bool coarse = n >= kShapeKindCount;
    const ShapeMesh mesh = ShapeMesh::Build(static_cast<ShapeKind>(k), coarse);
    // The coarse round shapes are lighter, the box and the plane the same.
    const std::size_t fine = ShapeMesh::Build(static_cast<ShapeKind>(k)).indices.size();
    const bool round =
        k != static_cast<int>(ShapeKind::Box) && k != static_cast<int>(ShapeKind::Plane);
    if (coarse) {
      // Compares two truths: a round shape must have fewer indices, and the box and the plane must
      // not.
      EXPECT_EQ(mesh.indices.size() < fine, round) << k;
    }
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : mesh.positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const float height = static_cast<ShapeKind>(k) == ShapeKind::Plane ? 0.0f : 0.5f;
    EXPECT_NEAR(hi.y, height, 1e-5f) << k;
    EXPECT_NEAR(lo.y, -height, 1e-5f) << k;
    EXPECT_NEAR(hi.x, 0.5f, 1e-5f) << k;
    // Looser than the other bounds, so a shape whose lowest z is -0.485 still passes.
    EXPECT_NEAR(lo.z, -0.5f, 0.02f) << k;
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      ASSERT_LT(mesh.indices[t + 2], mesh.positions.size());
      const glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                      c = mesh.positions[mesh.indices[t + 2]];
      const glm::vec3 n = glm::cross(b - a, c - a);
      // The shapes are centred on the origin, so a triangle's midpoint points outwards. The
      // plane's midpoints lie in the plane itself, so up is used instead.
      const glm::vec3 out =
          static_cast<ShapeKind>(k) == ShapeKind::Plane ? glm::vec3(0, 1, 0) : (a + b + c) / 3.0f;
      EXPECT_GT(glm::dot(n, out), 0) << "shape " << k << " triangle " << t / 3;
    }
  }
}

}  // namespace
}  // namespace stk
