// A widget's second placement for upright screens, switched by the screen's shape.
#include <gtest/gtest.h>

#include "platform/ui/PortraitRect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

class PortraitRectTest : public test::EngineTest {
 protected:
  void TearDown() override {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Screen::SetSafeInsets({});
    EngineTest::TearDown();
  }
  Rect Load() {
    LoadScene(R"([{"name": "Canvas", "components": {"Canvas": {"scaleMode": "ConstantPixelSize"}},
      "children": [{"name": "Pill", "components": {
        "RectTransform": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                          "sizeDelta": [300, 50], "anchoredPosition": [0, -10]},
        "PortraitRect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                         "sizeDelta": [300, 50], "anchoredPosition": [-10, -100]}}}]}])");
    return Find<RectTransform>("Canvas/Pill")->ScreenRect();
  }
};

TEST_F(PortraitRectTest, UprightScreensTakeTheSecondPlacementAndTurningBackRestoresTheFirst) {
  Screen::SetSize(720, 1280);
  EXPECT_EQ(Load(), (Rect{720 - 10 - 300, 1280 - 100 - 50, 300, 50}));
  auto* pill = Find<RectTransform>("Canvas/Pill");
  // The phone turns: the next frame puts the wide placement back.
  Screen::SetSize(1280, 720);
  Frames(1);
  EXPECT_EQ(pill->ScreenRect(), (Rect{640 - 150, 720 - 10 - 50, 300, 50}));
  Screen::SetSize(720, 1280);
  Frames(1);
  EXPECT_EQ(pill->ScreenRect().x, 720 - 10 - 300);
}

TEST_F(PortraitRectTest, TheSafeRectangleDecidesTheShape) {
  // 900x1000 is upright as a screen, but a notch at the top leaves a wide rectangle.
  Screen::SetSize(900, 1000);
  Screen::SetSafeInsets({0, 200, 0, 0});
  EXPECT_EQ(Load().width, 300);
  EXPECT_FALSE(PortraitRect::ScreenIsUpright());
  EXPECT_EQ(Find<RectTransform>("Canvas/Pill")->anchorMin, glm::vec2(0.5f, 1.0f));
}

}  // namespace
}  // namespace stk
