// The room a text's glyphs take, measured by the renderer in use.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

class TextMetricsTest : public test::EngineTest {
 protected:
  const Text& Make(const char* s, TextAnchor a) {
    text_.text = s;
    text_.fontSize = 20;
    text_.alignment = a;
    text_.wrap = false;
    return text_;
  }
  Text text_;
};

TEST_F(TextMetricsTest, NothingToMeasureWithoutARenderer) {
  EXPECT_FALSE(TextMetrics::Size(Make("12", TextAnchor::MiddleCenter)));
}

TEST_F(TextMetricsTest, GlyphsArePlacedByTheAlignmentAndMayOverflowTheirRectangle) {
  Engine::Get().SetService<Renderer>(std::make_shared<HeadlessRenderer>());
  const Rect box{100, 50, 60, 40};
  const glm::vec2 ten = *TextMetrics::Size(Make("2147483648", TextAnchor::MiddleCenter));
  ASSERT_GT(ten.x, box.width);  // ten digits at 20 units are wider than 60
  struct Case {
    TextAnchor anchor;
    float x, y;  // expected bottom-left corner
  };
  for (Case c : {Case{TextAnchor::MiddleCenter, 130 - ten.x / 2, 70 - ten.y / 2},
                 Case{TextAnchor::UpperLeft, 100, 90 - ten.y},
                 Case{TextAnchor::LowerRight, 160 - ten.x, 50}}) {
    Rect r = *TextMetrics::GlyphRect(Make("2147483648", c.anchor), box);
    EXPECT_NEAR(r.x, c.x, 0.01f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(r.y, c.y, 0.01f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(r.width, ten.x, 0.01f);
  }
  // In screen pixels of a canvas drawn at twice its units.
  Rect doubled = *TextMetrics::GlyphRect(Make("2147483648", TextAnchor::UpperLeft), box, 2.0f);
  EXPECT_NEAR(doubled.width, 2 * ten.x, 0.05f);
  EXPECT_EQ(TextMetrics::Size(Make("", TextAnchor::UpperLeft)), glm::vec2(0.0f));
}

}  // namespace
}  // namespace stk
