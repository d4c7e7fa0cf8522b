// Cutting a ground sheet where it runs inside the town's opaque slab.
#include "platform/render/SheetCut.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace stk {
namespace {

// Cuts a flat sheet with a box and checks the pieces that remain, or that nothing is cut. Make
// places a unit shape in the world with a size and a turn about the vertical axis. OnGround reads
// a resulting piece back from its matrix as a rectangle, so the tests can compare edges and areas
// without knowing how the strips were divided.
MeshInstance Make(ShapeKind kind, glm::vec3 at, glm::vec3 size, float alpha = 1.0f,
                  float turn = 0.0f) {
  const glm::mat4 place = glm::rotate(glm::translate(glm::mat4(1), at), turn, {0, 1, 0});
  return {kind, glm::scale(place, size), {0.3f, 0.6f, 0.2f, alpha}};
}

// The second component of both corners holds world z, not height.
struct Extent {
  glm::vec2 low, high;
};

// Maps two opposite corners of the unit plane. The minimum and maximum put them in order even if a
// turn has swapped them, but the result is the true outline only for pieces lined up with the
// axes.
Extent OnGround(const MeshInstance& piece) {
  const glm::vec3 a(piece.model * glm::vec4(-0.5f, 0, -0.5f, 1));
  const glm::vec3 b(piece.model * glm::vec4(0.5f, 0, 0.5f, 1));
  return {glm::min(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)),
          glm::max(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z))};
}

TEST(SheetCutTest, SheetThroughASlabKeepsOnlyTheStripsAroundIt) {
  const MeshInstance sheet = Make(ShapeKind::Plane, {0, -0.02f, 0}, {240, 1, 240});
  // The slab off-centre, so each strip has a size of its own.
  const MeshInstance slab = Make(ShapeKind::Box, {10, -0.5f, -20}, {60, 1, 40});
  std::vector<MeshInstance> pieces;
  ASSERT_TRUE(SheetCut::Cut(sheet, slab, pieces));
  ASSERT_EQ(pieces.size(), 4u);
  float area = 0;
  for (const MeshInstance& piece : pieces) {
    EXPECT_EQ(piece.kind, ShapeKind::Plane);
    EXPECT_EQ(piece.colour, sheet.colour);
    EXPECT_NEAR(piece.model[3].y, -0.02f, 1e-5f);
    const Extent e = OnGround(piece);
    area += (e.high.x - e.low.x) * (e.high.y - e.low.y);
    // Inside the sheet, and nothing over the slab's footprint (x 40..-20, z -40..0).
    EXPECT_GE(e.low.x, -120.01f);
    EXPECT_LE(e.high.x, 120.01f);
    // Being clear of the slab on one side is enough. The small tolerance lets a strip touch the
    // slab's edge.
    const bool apart = e.high.x <= -20.0f + 1e-3f || e.low.x >= 40.0f - 1e-3f ||
                       e.high.y <= -40.0f + 1e-3f || e.low.y >= 0.0f - 1e-3f;
    EXPECT_TRUE(apart) << e.low.x << "," << e.low.y << " .. " << e.high.x << "," << e.high.y;
  }
  // 57600 less 2400 leaves 55200. A gap or an overlap between the strips would alter the sum.
  EXPECT_NEAR(area, 240.0f * 240.0f - 60.0f * 40.0f, 1.0f);

  // A slab reaching past the sheet's edge leaves three strips.
  pieces.clear();
  // The slab spans x 70 to 130 while the sheet ends at 120, so no strip is left on that side.
  ASSERT_TRUE(SheetCut::Cut(sheet, Make(ShapeKind::Box, {100, -0.5f, 0}, {60, 1, 60}), pieces));
  EXPECT_EQ(pieces.size(), 3u);
}

TEST(SheetCutTest, OnlyAnOpaqueLinedUpBoxThroughTheSheetCutsIt) {
  const MeshInstance sheet = Make(ShapeKind::Plane, {0, -0.02f, 0}, {240, 1, 240});
  struct Case {
    const char* what;
    MeshInstance box;
    bool cuts;
  };
  // The quarter turn makes a 60 by 30 footprint 30 by 60, still along the axes. In the level case
  // the top is at -0.52 + 0.5 = -0.02, exactly the sheet's height, which does not count as passing
  // through.
  const Case cases[] = {
      {"turned a quarter: still lined up",
       Make(ShapeKind::Box, {0, -0.5f, 0}, {60, 1, 30}, 1, 1.5707964f), true},
      {"translucent", Make(ShapeKind::Box, {0, -0.5f, 0}, {60, 1, 60}, 0.5f), false},
      {"turned at a slant", Make(ShapeKind::Box, {0, -0.5f, 0}, {60, 1, 60}, 1, 0.3f), false},
      {"wholly above the sheet", Make(ShapeKind::Box, {0, 0.5f, 0}, {60, 1, 60}), false},
      {"its top level with the sheet", Make(ShapeKind::Box, {0, -0.52f, 0}, {60, 1, 60}), false},
      {"beside the sheet", Make(ShapeKind::Box, {200, -0.5f, 0}, {60, 1, 60}), false},
      {"not a box", Make(ShapeKind::Cylinder, {0, -0.5f, 0}, {60, 1, 60}), false},
  };
  for (const Case& c : cases) {
    std::vector<MeshInstance> pieces;
    EXPECT_EQ(SheetCut::Cut(sheet, c.box, pieces), c.cuts) << c.what;
    // A refused cut must also leave the output list empty.
    EXPECT_EQ(pieces.empty(), !c.cuts) << c.what;
  }
}

}  // namespace
}  // namespace stk
