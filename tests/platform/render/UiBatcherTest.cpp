// Geometry of UI items before any GL: fills, clip batches, glyph quads.
#include "platform/core/Log.h"
#include "platform/render/FontSet.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/UiBatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace stk {
namespace {

class UiBatcherTest : public ::testing::Test {
 protected:
  UiBatcherTest() { glyphs_.SetFaces(fonts_.Regular(), fonts_.Bold()); }

  // Bounds of everything the batcher emitted.
  PixelRect Bounds() const {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : batcher_.Vertices()) {
      lo = glm::min(lo, glm::vec2(v.position));
      hi = glm::max(hi, glm::vec2(v.position));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // Area covered by the emitted triangles.
  float Area() const {
    float area = 0;
    const auto& v = batcher_.Vertices();
    const auto& i = batcher_.Indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
      const glm::vec2 a(v[i[t]].position), b(v[i[t + 1]].position), c(v[i[t + 2]].position);
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
  }

  FontSet fonts_;
  GlyphAtlas glyphs_;
  UiBatcher batcher_{fonts_.Layout(), &glyphs_};
};

TEST_F(UiBatcherTest, LinearFillsCutTheQuadAndItsTextureFromTheRightSide) {
  struct Case {
    FillMethod method;
    bool reversed;
    PixelRect want;
  } cases[] = {
      {FillMethod::Horizontal, false, {10, 20, 25, 40}},
      {FillMethod::Horizontal, true, {85, 20, 25, 40}},
      {FillMethod::Vertical, false, {10, 20, 100, 10}},
      {FillMethod::Vertical, true, {10, 50, 100, 10}},
  };
  for (const Case& c : cases) {
    batcher_.Clear();
    UiQuad quad;
    quad.rect = {10, 20, 100, 40};
    quad.spriteId = static_cast<int>(Sprite::Circle);
    quad.fillAmount = 0.25f;
    quad.fillMethod = c.method;
    quad.fillReversed = c.reversed;
    batcher_.Add(quad);
    const PixelRect b = Bounds();
    EXPECT_FLOAT_EQ(b.x, c.want.x);
    EXPECT_FLOAT_EQ(b.y, c.want.y);
    EXPECT_FLOAT_EQ(b.w, c.want.w);
    EXPECT_FLOAT_EQ(b.h, c.want.h);
    // The texture is cut in proportion, not squeezed.
    const glm::vec4 uv = SpriteAtlas::UvRect(quad.spriteId);
    float uMin = 1, uMax = 0;
    for (const UiVertex& v : batcher_.Vertices()) {
      uMin = std::min(uMin, v.uv.x);
      uMax = std::max(uMax, v.uv.x);
    }
    const float wantSpan = (uv.z - uv.x) * (c.method == FillMethod::Horizontal ? 0.25f : 1.0f);
    EXPECT_NEAR(uMax - uMin, wantSpan, 1e-6f);
  }
}

TEST_F(UiBatcherTest, RadialFillCoversItsShareOfTheRectFromTwelveOClock) {
  for (float fill : {0.1f, 0.25f, 0.5f, 0.8f, 0.999f}) {
    batcher_.Clear();
    UiQuad quad;
    quad.rect = {0, 0, 100, 60};
    quad.fillAmount = fill;
    quad.fillMethod = FillMethod::Radial;
    batcher_.Add(quad);
    if (fill == 0.25f) {
      // Clockwise: the first quarter lies right of the centre line.
      for (const UiVertex& v : batcher_.Vertices()) EXPECT_GE(v.position.x, 50 - 1e-3f);
    }
    if (fill == 0.5f) {
      EXPECT_NEAR(Area(), 3000, 0.5f);
    }
  }
  batcher_.Clear();
  UiQuad empty;
  empty.fillAmount = 0;
  batcher_.Add(empty);
  empty.fillAmount = std::nanf("");
  batcher_.Add(empty);
  EXPECT_TRUE(batcher_.Vertices().empty());
}

TEST_F(UiBatcherTest, ANewBatchStartsOnlyWhereTheClipChanges) {
  UiQuad quad;
  quad.rect = {0, 0, 10, 10};
  batcher_.Add(quad);
  batcher_.Add(quad);
  quad.clip = PixelRect{0, 0, 5, 5};
  batcher_.Add(quad);
  batcher_.Add(quad);
  quad.clip.reset();
  batcher_.Add(quad);
  ASSERT_EQ(batcher_.Batches().size(), 3u);
  EXPECT_EQ(batcher_.Batches()[0].indexCount, 12u);
  EXPECT_TRUE(batcher_.Batches()[1].clip.has_value());
  EXPECT_EQ(batcher_.Batches()[2].firstIndex, 24u);

  // Billboards ignore clip rects: they are screen rects.
  batcher_.Clear();
  UiPlacement board;
  board.useClip = false;
  batcher_.SetPlacement(board);
  quad.clip = PixelRect{0, 0, 5, 5};
  batcher_.Add(quad);
  EXPECT_FALSE(batcher_.Batches()[0].clip.has_value());
}

// Plain rectangles, sprites, rounded corners and glyphs each take a shader of their own:
// large items keep batches of their own, in drawing order, while small ones join the batch
// before them under a shading that draws both (on a canvas in the world whose items cannot
// be placed on screen; a screen canvas moves items instead, below).
TEST_F(UiBatcherTest, LargeItemsKeepTheirOwnShadingAndSmallOnesJoinInOrder) {
  auto quad = [](float size, int sprite, float radius) {
    UiQuad q;
    q.rect = {0, 0, size, size};
    q.spriteId = sprite;
    q.cornerRadius = radius;
    return q;
  };
  auto text = [](float size, bool icon) {
    UiText t;
    t.rect = {0, 0, size, size};
    t.runs = {{"Wood "}};
    if (icon) t.runs.push_back({"", std::nullopt, 1});
    return t;
  };
  const int panel = static_cast<int>(Sprite::Panel);
  using S = UiShading;
  struct Case {
    const char* what;
    std::vector<UiItem> items;
    std::vector<S> want;
  };
  const Case cases[] = {
      {"large items",
       {quad(200, -1, 0), quad(200, -1, 0), quad(200, panel, 0), quad(200, -1, 8), text(300, false),
        quad(200, panel, 8), quad(200, -1, 0)},
       {S::Flat, S::Sprite, S::Rounded, S::Glyph, S::RoundedSprite, S::Flat}},
      {"small items",
       {quad(40, -1, 0), quad(40, panel, 0), text(60, true), quad(40, -1, 6)},
       {S::Any}},
      {"a large item after small ones, then a small one after it",
       {quad(40, panel, 0), text(60, false), quad(200, -1, 0), text(60, false)},
       {S::Any, S::Flat, S::Glyph}},
      {"a small plain item joins a large sprite's batch",
       {quad(200, panel, 0), quad(40, -1, 0)},
       {S::Sprite}},
  };
  UiPlacement board;
  board.useClip = false;
  for (const Case& c : cases) {
    batcher_.Clear();
    batcher_.SetPlacement(board);
    for (const UiItem& item : c.items) batcher_.Add(item);
    ASSERT_EQ(batcher_.Batches().size(), c.want.size()) << c.what;
    std::uint32_t next = 0;
    for (std::size_t b = 0; b < c.want.size(); ++b) {
      const UiBatch& batch = batcher_.Batches()[b];
      EXPECT_EQ(batch.shading, c.want[b]) << c.what << ", batch " << b;
      EXPECT_EQ(batch.firstIndex, next) << c.what << ", batch " << b;
      EXPECT_GT(batch.indexCount, 0u) << c.what << ", batch " << b;
      next = batch.firstIndex + batch.indexCount;
    }
    EXPECT_EQ(next, batcher_.Indices().size()) << c.what;
  }

  // Nothing to draw leaves no batch behind.
  batcher_.Clear();
  UiQuad invisible = quad(200, panel, 0);
  invisible.colour.a = 0;
  batcher_.Add(invisible);
  batcher_.Add(quad(200, -1, 0));
  ASSERT_EQ(batcher_.Batches().size(), 1u);
  EXPECT_EQ(batcher_.Batches()[0].shading, UiShading::Flat);
}

// Items that share no pixel blend the same in any order: each joins the latest batch of its
// own shading that nothing drawn since overlaps, and anything it overlaps keeps it after.
TEST_F(UiBatcherTest, ItemsThatShareNoPixelJoinTheBatchOfTheirShading) {
  auto quad = [](float x, float y, int sprite, float radius) {
    UiQuad q;
    q.rect = {x, y, 150, 150};
    q.spriteId = sprite;
    q.cornerRadius = radius;
    return q;
  };
  auto text = [](float x, float y) {
    UiText t;
    t.rect = {x, y, 150, 150};
    t.runs = {{"Wood"}};
    return t;
  };
  const int panel = static_cast<int>(Sprite::Panel);
  using S = UiShading;
  struct Case {
    const char* what;
    std::vector<UiItem> items;
    std::vector<S> want;
    std::vector<std::size_t> itemsIn;  // items (quads of 6 indices, texts aside) per batch
  };
  const Case cases[] = {
      {"a row of panels each with an icon and a label",
       {quad(0, 0, -1, 8), quad(10, 10, panel, 0), text(10, 10), quad(200, 0, -1, 8),
        quad(210, 10, panel, 0), text(210, 10)},
       {S::Rounded, S::Sprite, S::Glyph},
       {2, 2, 0}},
      {"a panel over an icon stays after it",
       {quad(0, 0, -1, 8), quad(10, 10, panel, 0), quad(20, 20, -1, 8)},
       {S::Rounded, S::Sprite, S::Rounded},
       {1, 1, 1}},
      {"a touching edge is no overlap",
       {quad(0, 0, -1, 0), quad(150, 0, panel, 0), quad(300, 0, -1, 0)},
       {S::Flat, S::Sprite},
       {2, 1}},
  };
  for (const Case& c : cases) {
    batcher_.Clear();
    for (const UiItem& item : c.items) batcher_.Add(item);
    ASSERT_EQ(batcher_.Batches().size(), c.want.size()) << c.what;
    std::uint32_t next = 0;
    for (std::size_t b = 0; b < c.want.size(); ++b) {
      const UiBatch& batch = batcher_.Batches()[b];
      EXPECT_EQ(batch.shading, c.want[b]) << c.what << ", batch " << b;
      EXPECT_EQ(batch.firstIndex, next) << c.what << ", batch " << b;
      if (c.itemsIn[b] > 0) {
        EXPECT_EQ(batch.indexCount, 6 * c.itemsIn[b]) << c.what << ", batch " << b;
      }
      next = batch.firstIndex + batch.indexCount;
    }
    EXPECT_EQ(next, batcher_.Indices().size()) << c.what;
  }

  // The indices are the items' own, laid out batch by batch: the second panel's corners
  // follow the first's.
  batcher_.Clear();
  for (const UiItem& item : cases[0].items) batcher_.Add(item);
  const UiBatch& panels = batcher_.Batches()[0];
  float right = 0;
  for (std::uint32_t i = panels.firstIndex; i < panels.firstIndex + panels.indexCount; ++i)
    right = std::max(right, batcher_.Vertices()[batcher_.Indices()[i]].position.x);
  EXPECT_EQ(right, 350.0f);

  // On a canvas in the world, pixels come through the placement's projection; without one,
  // or behind the eye, items keep their order.
  auto placed = [&](std::optional<glm::mat4> toPixels, float z) {
    batcher_.Clear();
    UiPlacement board;
    board.useClip = false;
    board.origin = {0, 0, z};
    board.toPixels = toPixels;
    batcher_.SetPlacement(board);
    for (const UiItem& item : cases[0].items) batcher_.Add(item);
    return batcher_.Batches().size();
  };
  glm::mat4 depthAsW(1.0f);
  depthAsW[2][3] = 1.0f;  // w = z: points at z = 1 land where they stand
  depthAsW[3][3] = 0.0f;
  EXPECT_EQ(placed(depthAsW, 1.0f), 3u);
  EXPECT_GT(placed(std::nullopt, 1.0f), 3u);
  EXPECT_GT(placed(depthAsW, -1.0f), 3u);
}

TEST(UiShadingTest, JoinDrawsWhatBothDraw) {
  using S = UiShading;
  EXPECT_EQ(JoinShading(S::Flat, S::Flat), S::Flat);
  EXPECT_EQ(JoinShading(S::Flat, S::Sprite), S::Sprite);
  EXPECT_EQ(JoinShading(S::Rounded, S::Sprite), S::RoundedSprite);
  EXPECT_EQ(JoinShading(S::RoundedSprite, S::Flat), S::RoundedSprite);
  EXPECT_EQ(JoinShading(S::Glyph, S::Flat), S::Any);
  EXPECT_EQ(JoinShading(S::Sprite, S::Glyph), S::Any);
  EXPECT_EQ(JoinShading(S::Glyph, S::Glyph), S::Glyph);
}

TEST_F(UiBatcherTest, TextBecomesGlyphQuadsAndIconQuads) {
  UiText text;
  text.rect = {0, 0, 400, 40};
  text.fontSize = 32;
  text.runs = {{"Hi there"}, {"", std::nullopt, static_cast<int>(Sprite::Iron)}};
  batcher_.Add(text);
  int glyphQuads = 0, iconQuads = 0;
  for (std::size_t i = 0; i < batcher_.Vertices().size(); i += 4)
    (batcher_.Vertices()[i].mode == 1.0f ? glyphQuads : iconQuads)++;
  EXPECT_EQ(glyphQuads, 7);  // the space has no outline
  EXPECT_EQ(iconQuads, 1);
  EXPECT_TRUE(glyphs_.Dirty());
  // A glyph's box sits on the baseline: 'H' reaches about a cap height above it.
  const PixelRect b = Bounds();
  EXPECT_GT(b.h, 20);
  EXPECT_LT(b.y, 40 - fonts_.Regular()->Ascent(32));
}

TEST(GlyphAtlasTest, BakesEachGlyphOnceAndReportsAFullPageOnce) {
  FontSet fonts;
  GlyphAtlas atlas(128);  // room for a dozen glyphs only
  atlas.SetFaces(fonts.Regular(), fonts.Bold());
  const GlyphSlot a = atlas.Get(0, 'A');
  ASSERT_TRUE(a.valid);
  EXPECT_EQ(atlas.Get(0, 'A').x, a.x);
  const GlyphSlot bold = atlas.Get(1, 'A');
  EXPECT_TRUE(bold.x != a.x || bold.y != a.y);
  EXPECT_FALSE(atlas.Get(0, ' ').valid);
  Log::StartCapture();
  int valid = 0;
  for (std::uint32_t c = 'a'; c <= 'z'; ++c) valid += atlas.Get(0, c).valid;
  const auto lines = Log::StopCapture();
  EXPECT_LT(valid, 26);
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace stk
