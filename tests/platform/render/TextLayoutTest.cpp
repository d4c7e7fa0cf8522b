// Text layout with the shipped fonts, as both the headless and the window renderer use it.
#include "platform/render/FontSet.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

namespace stk {
namespace {

// Measures and lays out text with real fonts, and compares positions with values worked out from
// the same fonts' metrics, so that few pixel numbers are fixed. Measure gives a size for runs at a
// font size, weight and wrap width, while Layout places glyphs and icons inside a rectangle. The
// last test checks that the headless renderer measures through the same fonts and falls back to an
// estimate when it has none.
class TextLayoutTest : public ::testing::Test {
 protected:
  static UiText Text(std::vector<TextRun> runs, PixelRect rect, float size = 20) {
    UiText text;
    text.runs = std::move(runs);
    text.rect = rect;
    text.fontSize = size;
    return text;
  }
  FontSet fonts_;
  // Refers into fonts_, so it must stay declared after it: members are initialised in order of
  // declaration.
  const TextLayout& layout_ = fonts_.Layout();
};

TEST_F(TextLayoutTest, FontsShipWithTheGameAndGiveRealMetrics) {
  ASSERT_TRUE(fonts_.Loaded());
  const glm::vec2 narrow = layout_.Measure({{"iiii"}}, 20, false, 0);
  const glm::vec2 wide = layout_.Measure({{"WWWW"}}, 20, false, 0);
  EXPECT_GT(wide.x, narrow.x * 2);
  EXPECT_GT(layout_.Measure({{"WWWW"}}, 20, true, 0).x, wide.x);  // bold is wider
  EXPECT_NEAR(narrow.y, 20 * 1.164f, 0.5f);                       // one DejaVu line
  EXPECT_NEAR(layout_.Measure({{"WWWW"}}, 40, false, 0).x, wide.x * 2, 0.01f);
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAndHonoursLineBreaks) {
  const float word = layout_.Measure({{"build"}}, 20, false, 0).x;
  // The width of a space is what two joined words measure beyond the words themselves.
  const float space = layout_.Measure({{"build build"}}, 20, false, 0).x - 2 * word;
  struct Case {
    std::string text;
    float wrap;
    int lines;
    float width;
  } cases[] = {
      {"build build build", 0, 1, 3 * word + 2 * space},
      {"build build build", 2 * word + space + 1, 2, 2 * word + space},
      {"build build build", word, 3, word},
      {"build\nbuild", 0, 2, word},
      {"build\n", 0, 2, word},
      {"buildbuild", word, 1, 2 * word},  // one long word overflows, never splits
      {"", 0, 1, 0},
  };
  // A wrap of 0 means no limit. With room for two words and one space plus 1, the third word moves
  // down and gives two lines. A trailing line break opens a second, empty line, and empty text
  // still has the height of one.
  for (const Case& c : cases) {
    const glm::vec2 size = layout_.Measure({{c.text}}, 20, false, c.wrap);
    EXPECT_NEAR(size.x, c.width, 0.01f) << c.text << " wrap " << c.wrap;
    EXPECT_NEAR(size.y, c.lines * fonts_.Regular()->LineHeight(20), 0.01f) << c.text;
  }
}

TEST_F(TextLayoutTest, AlignsLinesInsideTheRectAndColoursRuns) {
  // Position, then size, with y growing upwards: the rectangle runs from x 100 to 400 and from y
  // 200 to 300.
  const PixelRect rect{100, 200, 300, 100};
  UiText text = Text({{"ab"}, {"cd", glm::vec4(0, 1, 0, 1)}}, rect);
  text.colour = {1, 0, 0, 1};
  const float width = layout_.Measure(text.runs, 20, false, 0).x;
  const float ascent = fonts_.Regular()->Ascent(20);
  const float line = fonts_.Regular()->LineHeight(20);

  text.alignX = TextAlignX::Left;
  text.alignY = TextAlignY::Top;
  auto laid = layout_.Layout(text);
  ASSERT_EQ(laid.glyphs.size(), 4u);
  EXPECT_FLOAT_EQ(laid.glyphs[0].pen.x, 100);
  // The pen sits on the baseline, one ascent below the top edge at 300.
  EXPECT_FLOAT_EQ(laid.glyphs[0].pen.y, 300 - ascent);
  // The first run has no colour of its own and takes the text's red; glyph 2 is the c of the
  // second run, which keeps its green.
  EXPECT_EQ(laid.glyphs[1].colour, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(laid.glyphs[2].colour, glm::vec4(0, 1, 0, 1));

  text.alignX = TextAlignX::Right;
  text.alignY = TextAlignY::Bottom;
  laid = layout_.Layout(text);
  EXPECT_NEAR(laid.glyphs[0].pen.x, 400 - width, 0.01f);
  // The line's top is one line height above the bottom edge, and the baseline is an ascent below
  // that.
  EXPECT_FLOAT_EQ(laid.glyphs[0].pen.y, 200 + line - ascent);

  text.alignX = TextAlignX::Center;
  text.alignY = TextAlignY::Middle;
  laid = layout_.Layout(text);
  EXPECT_NEAR(laid.glyphs[0].pen.x, 250 - width / 2, 0.01f);
  // The middle is at 200 + 50 = 250. Half a line above it is the top of the text, from which the
  // ascent is taken.
  EXPECT_FLOAT_EQ(laid.glyphs[0].pen.y, 250 + line / 2 - ascent);
}

TEST_F(TextLayoutTest, SpriteRunsBecomeIconsSizedToTheFont) {
  // "{0} <sprite=0>" as the currency format writes it, after parsing.
  UiText text = Text({{"25 "}, {"", std::nullopt, 0}}, {0, 0, 500, 50}, 30);
  // Only the alpha of the text colour is checked on the icon, so that faded text fades its icons
  // too.
  text.colour.a = 0.5f;
  const auto laid = layout_.Layout(text);
  ASSERT_EQ(laid.sprites.size(), 1u);
  EXPECT_EQ(laid.sprites[0].spriteId, 0);
  EXPECT_FLOAT_EQ(laid.sprites[0].rect.w, 30 * TextLayout::kSpriteEm);
  EXPECT_FLOAT_EQ(laid.sprites[0].alpha, 0.5f);
  // Measuring drops trailing spaces; before an icon the space counts.
  const float numberWidth =
      layout_.Measure({{"25"}}, 30, false, 0).x + fonts_.Regular()->Advance(' ', 30);
  EXPECT_GT(laid.sprites[0].rect.x, numberWidth);
  // The icon adds its advance to the line, a separate constant from the width it is drawn with.
  EXPECT_NEAR(laid.size.x, numberWidth + 30 * TextLayout::kSpriteAdvanceEm, 0.01f);
}

TEST_F(TextLayoutTest, BadUtf8AndMissingGlyphsStillLayOut) {
  const auto decoded = TextLayout::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xC3");
  // Sequences of one to four bytes each give one code point. The stray FF and the C3 cut off at
  // the end of the text each give one replacement mark, so bad bytes neither vanish nor stop the
  // decoding.
  const std::vector<std::uint32_t> want = {'a', 0xE9, 0x20AC, 0x1F600, 0xFFFD, 0xFFFD};
  EXPECT_EQ(decoded, want);
  // U+E000 is in no font: drawn as the fallback mark, with its width.
  const auto laid = layout_.Layout(Text({{"\xEE\x80\x80"}}, {0, 0, 100, 30}));
  ASSERT_EQ(laid.glyphs.size(), 1u);
  EXPECT_EQ(laid.glyphs[0].codepoint, TextLayout::kMissingGlyph);
}

TEST(HeadlessRendererTest, MeasuresLikeTheFontsAndEstimatesWithoutThem) {
  HeadlessRenderer renderer;
  FontSet fonts;
  // Regular weight and no wrapping are what the renderer must use for the two sizes to be equal.
  EXPECT_EQ(renderer.MeasureText("Farm", 24), fonts.Layout().Measure({{"Farm"}}, 24, false, 0));
  RenderFrame frame;
  frame.meshes.resize(3);
  renderer.Draw(frame);
  EXPECT_EQ(renderer.FramesDrawn(), 1);
  EXPECT_EQ(renderer.LastStats().meshInstances, 3);
  PixelImage image;
  EXPECT_FALSE(renderer.ReadPixels(image));

  // A directory without fonts leads to the estimate: four letters at 0.55 of size 20 make a width
  // of 44.
  HeadlessRenderer noFonts("/nonexistent");
  const glm::vec2 estimate = noFonts.MeasureText("Farm", 20);
  EXPECT_NEAR(estimate.x, 4 * 0.55f * 20, 0.01f);
  EXPECT_GT(estimate.y, 20);
}

}  // namespace
}  // namespace stk
