// The town map painted from shapes seen from above, the pictures that hold it, and the UI
// batches that show it.
#include "platform/render/FontSet.h"
#include "platform/render/Pictures.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TopDownPainter.h"
#include "platform/render/UiBatcher.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace stk {
namespace {

// The matrix scales first and moves second, so `at` is not multiplied by `size`. With the two
// swapped, a box of size (4, 2, 4) at (4, 1, -3) would land at (16, 2, -12).
MeshInstance Mesh(ShapeKind kind, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
  MeshInstance m;
  m.kind = kind;
  m.model = glm::scale(glm::translate(glm::mat4(1.0f), at), size);
  m.colour = colour;
  return m;
}

// Each two of these, and each one against the black background, differ by more than 80 in some
// channel, so Near tells them apart at its default slack. Grass and tower, for example, have green
// 153 against 25.
const glm::vec4 kGrass{0.2f, 0.6f, 0.2f, 1}, kRoof{0.8f, 0.1f, 0.1f, 1},
    kTower{0.1f, 0.1f, 0.9f, 1};
const glm::vec3 kBackground{0, 0, 0};

// Pixel of the image at the world point (x, z), as the painter laid it out.
glm::u8vec4 At(const PixelImage& image, const TopDownArea& area, float x, float z) {
  // ToImage answers in fractions of the picture, so the caller must pick points strictly inside
  // the area: a fraction of 1 would give a column equal to the width.
  const glm::vec2 p = TopDownPainter::ToImage(area, {x, 0, z});
  const int column = static_cast<int>(p.x * image.width),
            row = static_cast<int>(p.y * image.height);
  // The fraction counts rows down from the top while the image counts them up from the bottom, so
  // in a picture 100 high row 10 is read as row 89.
  return image.At(column, image.height - 1 - row);
}

// Alpha is not compared. The wide default slack accepts a colour that comes out lighter or darker
// than given, while the background checks pass 2 to demand nearly exact black.
bool Near(glm::u8vec4 pixel, glm::vec4 colour, int slack = 80) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(pixel[i] - static_cast<int>(colour[i] * 255)) > slack) return false;
  return true;
}

TEST(TopDownPainter, TheHighestOpaqueShapeShowsWhateverTheOrder) {
  // Centre and size, so the picture spans -10 to 10 on both axes.
  TopDownArea area{{0, 0}, {20, 20}};
  const MeshInstance ground = Mesh(ShapeKind::Plane, {0, 0, 0}, {40, 1, 40}, kGrass);
  const MeshInstance house = Mesh(ShapeKind::Box, {4, 1, -3}, {4, 2, 4}, kRoof);
  // Its top is at 3 + 6/2 = 6, above the house's top at 2, and it covers only 0.75 around its
  // axis.
  const MeshInstance tower = Mesh(ShapeKind::Cylinder, {4, 3, -3}, {1.5f, 6, 1.5f}, kTower);
  MeshInstance mist = Mesh(ShapeKind::Box, {-5, 2, 5}, {6, 1, 6}, {1, 1, 1, 0.3f});
  // The same shapes run in opposite orders, so a painter that lets the last shape win would fail
  // one of the two rounds.
  for (const auto& meshes : {std::vector<MeshInstance>{ground, house, tower, mist},
                             std::vector<MeshInstance>{tower, mist, house, ground}}) {
    const PixelImage image = TopDownPainter::Paint(meshes, area, 100, 100, kBackground);
    ASSERT_EQ(image.width, 100);
    EXPECT_TRUE(Near(At(image, area, 4, -3), kTower));
    // The house spans x 2 to 6 and z -5 to -1. This point is 1.6 from the shared centre on each
    // axis, well clear of the tower.
    EXPECT_TRUE(Near(At(image, area, 5.6f, -1.4f), kRoof));  // the house beside the tower
    EXPECT_TRUE(Near(At(image, area, -5, 5), kGrass));       // see-through mist is no ground
    EXPECT_TRUE(Near(At(image, area, -8, -8), kGrass));
  }
}

TEST(TopDownPainter, RoundShapesLeaveTheirBoxCornersEmptyAndOutsideIsBackground) {
  TopDownArea area{{0, 0}, {10, 10}};
  const PixelImage image = TopDownPainter::Paint(
      {Mesh(ShapeKind::Sphere, {0, 0, 0}, {8, 8, 8}, kRoof)}, area, 64, 64, kBackground);
  EXPECT_TRUE(Near(At(image, area, 0, 0), kRoof));
  // The sphere's radius is 4 and this point is about 5.2 from its centre, yet it lies inside the 8
  // by 8 bounding square.
  EXPECT_TRUE(Near(At(image, area, 3.7f, 3.7f), glm::vec4(kBackground, 1), 2));
  EXPECT_TRUE(Near(At(image, area, -4.9f, 0.1f), glm::vec4(kBackground, 1), 2));
}

TEST(TopDownPainter, TurnedAxesMirrorThePictureAndItsPlaces) {
  const std::vector<MeshInstance> meshes = {Mesh(ShapeKind::Box, {6, 0.5f, 6}, {2, 1, 2}, kRoof)};
  TopDownArea plain{{0, 0}, {20, 20}}, turned = plain;
  turned.flipX = true;
  // +x runs right and +z up when plain; +x runs left when turned.
  EXPECT_GT(TopDownPainter::ToImage(plain, {6, 0, 6}).x, 0.5f);
  EXPECT_LT(TopDownPainter::ToImage(plain, {6, 0, 6}).y, 0.5f);
  EXPECT_LT(TopDownPainter::ToImage(turned, {6, 0, 6}).x, 0.5f);
  // At maps through the same area that Paint used, so the box must be found at its world place in
  // both pictures, and the mirrored place must stay empty.
  for (const TopDownArea& area : {plain, turned}) {
    const PixelImage image = TopDownPainter::Paint(meshes, area, 80, 80, kBackground);
    EXPECT_TRUE(Near(At(image, area, 6, 6), kRoof));
    EXPECT_TRUE(Near(At(image, area, -6, 6), glm::vec4(kBackground, 1), 2));
  }
}

TEST(TopDownPainter, NoAreaOrNoPixelsGiveAnEmptyImage) {
  const std::vector<MeshInstance> meshes = {Mesh(ShapeKind::Box, {0, 0, 0}, {1, 1, 1}, kRoof)};
  EXPECT_EQ(TopDownPainter::Paint(meshes, {{0, 0}, {0, 10}}, 10, 10, kBackground).width, 0);
  EXPECT_EQ(TopDownPainter::Paint(meshes, {{0, 0}, {10, 10}}, 0, 10, kBackground).width, 0);
  // A shape squashed flat to nothing covers nothing, and nothing breaks.
  const PixelImage flat = TopDownPainter::Paint({Mesh(ShapeKind::Box, {0, 0, 0}, {4, 0, 4}, kRoof)},
                                                {{0, 0}, {10, 10}}, 10, 10, kBackground);
  // Pixel (5, 5) lies within the box's 4 by 4 footprint. The zero height makes the model matrix
  // impossible to invert, and the background must still show.
  EXPECT_TRUE(Near(flat.At(5, 5), glm::vec4(kBackground, 1), 2));
}

TEST(Pictures, AFreedSlotIsTakenAgainWithAVersionNeverSeenBefore) {
  // An id of -1 asks for a new slot; passing a live id back replaces the picture in it.
  const int a = Pictures::Store(-1, PixelImage(4, 2));
  const std::uint32_t first = Pictures::Version(a);
  EXPECT_EQ(Pictures::Store(a, PixelImage(8, 8)), a);  // a repaint keeps its slot
  EXPECT_GT(Pictures::Version(a), first);
  ASSERT_NE(Pictures::Get(a), nullptr);
  EXPECT_EQ(Pictures::Get(a)->width, 8);
  const std::uint32_t seen = Pictures::Version(a);
  Pictures::Release(a);
  EXPECT_EQ(Pictures::Get(a), nullptr);
  EXPECT_EQ(Pictures::Get(-1), nullptr);
  EXPECT_EQ(Pictures::Get(1 << 20), nullptr);
  const int b = Pictures::Store(a, PixelImage(2, 2));  // the freed id is no longer the caller's
  EXPECT_EQ(b, a);
  EXPECT_GT(Pictures::Version(b), seen);
  // Pictures are shared by the whole process, so each test gives back the slots it took.
  Pictures::Release(b);
}

TEST(Pictures, APictureQuadDrawsInABatchOfItsOwnWithTheWholeImage) {
  FontSet fonts;
  UiBatcher batcher(fonts.Layout(), nullptr);
  const int id = Pictures::Store(-1, PixelImage(16, 16));
  // The last quad spans x 15 to 25 and overlaps the picture's 10 to 20. Without that overlap it
  // could join the first plain quad's batch, leaving two batches instead of three.
  UiQuad plain, picture, after;
  plain.rect = {0, 0, 10, 10};
  picture.rect = {10, 0, 10, 10};
  picture.pictureId = id;
  after.rect = {15, 0, 10, 10};  // over the picture: drawn after it
  for (const UiQuad& q : {plain, picture, after}) batcher.Add(q);
  ASSERT_EQ(batcher.Batches().size(), 3u);
  EXPECT_EQ(batcher.Batches()[0].picture, -1);
  EXPECT_EQ(batcher.Batches()[1].picture, id);
  EXPECT_EQ(batcher.Batches()[2].picture, -1);
  // The bounds start inside out, so the first vertex read sets both.
  glm::vec2 lo(1), hi(0);
  const UiBatch& shown = batcher.Batches()[1];
  for (std::uint32_t i = shown.firstIndex; i < shown.firstIndex + shown.indexCount; ++i) {
    const glm::vec2 uv = batcher.Vertices()[batcher.Indices()[i]].uv;
    lo = glm::min(lo, uv);
    hi = glm::max(hi, uv);
  }
  EXPECT_EQ(lo, glm::vec2(0, 0));
  EXPECT_EQ(hi, glm::vec2(1, 1));
  Pictures::Release(id);
}

}  // namespace
}  // namespace stk
