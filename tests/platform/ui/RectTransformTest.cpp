// Anchors, pivots, nesting and the canvas scaler, laid out headless.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

// Each test builds a canvas from JSON and reads back where its widgets landed. Screen rectangles
// are in pixels with the origin at the bottom left and y pointing up, on a 1280x720 screen unless
// the test sets another size.
class RectTransformTest : public test::EngineTest {
 protected:
  // A canvas of 1 pixel per unit holding `children` (JSON objects).
  void LoadCanvas(const std::string& children,
                  const std::string& canvas = R"("scaleMode": "ConstantPixelSize")") {
    // Both arguments are pasted into the JSON as they are: canvas must be a list of fields without
    // its own braces, children a comma-separated list of objects or nothing.
    LoadScene(R"([{"name": "Canvas", "components": {"Canvas": {)" + canvas +
              R"(}}, "children": [)" + children + "]}]");
  }
  // The path must name an object that has a RectTransform, because the result is dereferenced
  // straight away.
  Rect ScreenRectOf(const std::string& path) { return Find<RectTransform>(path)->ScreenRect(); }
};

// An object with a RectTransform of the given fields, and children.
std::string Widget(const std::string& name, const std::string& rect,
                   const std::string& children = "") {
  // Takes the same kind of fragments as LoadCanvas, so the result of one call can be the children
  // of another. With no children the array is simply empty.
  return R"({"name": ")" + name + R"(", "components": {"RectTransform": {)" + rect +
         R"(}}, "children": [)" + children + "]}";
}

// Compares field by field with a small tolerance, since anchors and scale factors go through float
// arithmetic. A failure then names the field that is off.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectanglesOnTheScreen) {
  LoadCanvas(
      Widget("Full", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])") + "," +
      Widget("Inset", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -40],
                                "anchoredPosition": [5, 0])") +
      "," + Widget("TopRight", R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                   "sizeDelta": [200, 50], "anchoredPosition": [-10, -10])") +
      "," + Widget("Centre", R"("sizeDelta": [100, 60], "anchoredPosition": [0, 20])") + "," +
      Widget("BottomBar", R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                    "sizeDelta": [0, 80])"));
  ExpectRect(ScreenRectOf("Canvas/Full"), 0, 0, 1280, 720);
  // With stretched anchors sizeDelta is added to the parent's size: 1280 - 20 = 1260 and 720 - 40
  // = 680. The centred pivot sits at 640 + 5 = 645, so the left edge is 645 - 630 = 15.
  ExpectRect(ScreenRectOf("Canvas/Inset"), 15, 20, 1260, 680);
  ExpectRect(ScreenRectOf("Canvas/TopRight"), 1070, 660, 200, 50);
  // Only size and offset are given, so this also pins the defaults: anchors and pivot in the
  // middle. 640 - 50 = 590, and 360 + 20 - 30 = 350.
  ExpectRect(ScreenRectOf("Canvas/Centre"), 590, 350, 100, 60);
  ExpectRect(ScreenRectOf("Canvas/BottomBar"), 0, 0, 1280, 80);
  // The pivot's screen position is the object's world position.
  glm::vec3 p = FindObject("Canvas/TopRight")->GetTransform().Position();
  EXPECT_NEAR(p.x, 1270, 1e-3f);
  EXPECT_NEAR(p.y, 710, 1e-3f);
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParentsAndPlainGroupsMoveTheirContent) {
  std::string dot = Widget("Dot", R"("anchorMin": [0, 1], "anchorMax": [0, 1],
                                     "sizeDelta": [10, 10])");
  std::string half = Widget("Half", R"("anchorMin": [0.5, 0], "anchorMax": [1, 1],
                                       "sizeDelta": [0, 0])",
                            dot);
  // The group has a plain position and no RectTransform, so Fill takes its anchors from the panel
  // above it and is then shifted by the group's 30 units.
  std::string group = R"({"name": "Group", "position": [30, 0, 0], "children": [)" +
                      Widget("Fill", R"("anchorMin": [0, 0], "anchorMax": [1, 1],
                                        "sizeDelta": [0, 0])") +
                      "]}";
  LoadCanvas(Widget("Panel", R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                "sizeDelta": [400, 300], "anchoredPosition": [100, 50])",
                    half + "," + group));
  ExpectRect(ScreenRectOf("Canvas/Panel/Half"), 300, 50, 200, 300);
  // Dot is anchored to the top-left corner of Half, at (300, 350), and its centred pivot puts half
  // of its 10 pixels on either side.
  ExpectRect(ScreenRectOf("Canvas/Panel/Half/Dot"), 295, 345, 10, 10);
  ExpectRect(ScreenRectOf("Canvas/Panel/Group/Fill"), 130, 50, 400, 300);  // moved with its group

  // Resizing the parent moves and resizes what hangs on it.
  Find<RectTransform>("Canvas/Panel")->SetSizeDelta({600, 300});
  // The panel's pivot is its bottom-left corner, so the left edge stays at 100 while the width
  // grows. The right half now starts at 100 + 300 = 400.
  ExpectRect(ScreenRectOf("Canvas/Panel/Half"), 400, 50, 300, 300);
  ExpectRect(ScreenRectOf("Canvas/Panel/Half/Dot"), 395, 345, 10, 10);
}

// A screen size and match value, with the scale they must give and the resulting canvas size in
// units, which is the screen size divided by the scale.
struct ScalerCase {
  int width, height;
  float match;
  float scale;
  float canvasWidth, canvasHeight;
};

// The scale is (width / 1280)^(1 - match) * (height / 720)^match. For 720x1280 the ratios are
// 0.5625 and 1.7778: match 0 takes the first, match 1 the second, and 0.5 their geometric mean, 1.
TEST_F(RectTransformTest, ScaleWithScreenSizeBlendsWidthAndHeightInLogSpace) {
  const ScalerCase cases[] = {
      {1280, 720, 0.5f, 1.0f, 1280, 720},
      {720, 1280, 0.5f, 1.0f, 720, 1280},  // sqrt(0.5625 * 1.7778)
      {720, 1280, 0.0f, 0.5625f, 1280, 2275.556f},
      {720, 1280, 1.0f, 1.7778f, 405, 720},
      {2560, 1440, 0.5f, 2.0f, 1280, 720},
  };
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                 std::to_string(c.match));
    Engine::Reset();
    Screen::SetSize(c.width, c.height);
    LoadCanvas(
        Widget("Full", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])"),
        R"("referenceResolution": [1280, 720], "matchWidthOrHeight": )" + std::to_string(c.match));
    Canvas* canvas = Find<Canvas>("Canvas");
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-3f);
    // LocalRect is in canvas units and ScreenRect in pixels, so the same widget is 2275.556 units
    // high at scale 0.5625 and still covers exactly 1280 pixels.
    Rect local = Find<RectTransform>("Canvas/Full")->LocalRect();
    EXPECT_NEAR(local.width, c.canvasWidth, 0.01f);
    EXPECT_NEAR(local.height, c.canvasHeight, 0.01f);
    ExpectRect(ScreenRectOf("Canvas/Full"), 0, 0, static_cast<float>(c.width),
               static_cast<float>(c.height));
  }
}

TEST_F(RectTransformTest, CanvasUnitsAreScaledToPixelsAndScreenChangesApplyAtTheNextLayout) {
  LoadCanvas(Widget("Corner", R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "sizeDelta": [100, 50], "anchoredPosition": [10, 10])"),
             R"("scaleMode": "ConstantPixelSize", "scaleFactor": 2)");
  ExpectRect(ScreenRectOf("Canvas/Corner"), 20, 20, 200, 100);
  // The rectangle spans 20 to 220 across and 20 to 120 up. The first point is just inside the far
  // corner; the second misses by its x alone.
  EXPECT_TRUE(Find<RectTransform>("Canvas/Corner")->RectangleContainsScreenPoint({219, 119}));
  EXPECT_FALSE(Find<RectTransform>("Canvas/Corner")->RectangleContainsScreenPoint({221, 60}));

  // No frame is run after these changes: asking for the rectangle must be enough to lay out again
  // with the new screen size, anchors and pivot.
  Screen::SetSize(720, 1280);
  auto* top = Find<RectTransform>("Canvas/Corner");
  top->SetAnchors({0, 1}, {0, 1});
  top->SetPivot({0, 1});
  top->SetAnchoredPosition({10, -10});
  ExpectRect(top->ScreenRect(), 20, 1280 - 20 - 100, 200, 100);
}

// A notch and a home bar: the canvas lays out on what they leave, its scale follows that
// rectangle, and a window smaller than its insets keeps a pixel to lay out on.
TEST_F(RectTransformTest, ScreenCanvasesLayOutInsideTheSafeRectangle) {
  Screen::SetSize(720, 1280);
  // The insets are left, top, right, bottom. They leave 720 - 40 = 680 by 1280 - 156 = 1124
  // pixels, exactly the reference resolution below, hence a scale of 1.
  Screen::SetSafeInsets({10, 88, 30, 68});
  LoadCanvas(Widget("Full", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])") +
                 "," +
                 Widget("TopRight", R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                       "sizeDelta": [200, 50])"),
             R"("referenceResolution": [680, 1124], "matchWidthOrHeight": 0.5)");
  EXPECT_NEAR(Find<Canvas>("Canvas")->ScaleFactor(), 1.0f, 1e-4f);
  ExpectRect(ScreenRectOf("Canvas/Full"), 10, 68, 680, 1124);
  ExpectRect(ScreenRectOf("Canvas/TopRight"), 490, 1142, 200, 50);
  // The display size remains the whole screen; only the layout area shrinks.
  EXPECT_EQ(Canvas::RootOf(FindObject("Canvas/Full"))->DisplaySize(), glm::vec2(720, 1280));

  Screen::SetSafeInsets({0, 0, 0, 0});
  ExpectRect(ScreenRectOf("Canvas/Full"), 0, 0, 720, 1280);

  Screen::SetSize(100, 50);
  Screen::SetSafeInsets({150, 0, 50, 100});
  Rect safe = Screen::SafeRect();
  // One pixel is kept on each axis, and the other 99 by 49 are shared out in proportion to the
  // insets: 99 * 150 / (150 + 50) = 74.25 from the left, and all 49 from the bottom, as the top
  // inset is 0.
  ExpectRect(safe, 74.25f, 49, 1, 1);
  EXPECT_GT(Find<Canvas>("Canvas")->ScaleFactor(), 0.0f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  LoadCanvas(Widget("Label", R"("sizeDelta": [100, 40])"),
             R"("scaleMode": "ConstantPixelSize", "scaleFactor": 2)");
  auto* rt = Find<RectTransform>("Canvas/Label");
  // The result is not needed; the call lays the label out once, so that the move below starts from
  // a placed widget.
  rt->LocalRect();
  // A floating text is placed at a screen point through its Transform.
  FindObject("Canvas/Label")->GetTransform().SetPosition({100, 200, 0});
  // The pivot is the label's centre, so it lands on (100, 200). At scale 2 the label is 200x80
  // pixels, which puts its corner at (0, 160).
  ExpectRect(rt->ScreenRect(), 0, 160, 200, 80);
  // The anchored position is the pixel distance from the anchor at the screen's centre, divided by
  // the scale factor: -270 and -80 units.
  EXPECT_NEAR(rt->anchoredPosition.x, (100 - 640) / 2.0f, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition.y, (200 - 360) / 2.0f, 1e-3f);
  // And back: an anchored position wins over the last Transform position.
  rt->SetAnchoredPosition({0, 0});
  glm::vec3 p = FindObject("Canvas/Label")->GetTransform().Position();
  EXPECT_NEAR(p.x, 640, 1e-3f);
  EXPECT_NEAR(p.y, 360, 1e-3f);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndWorldCorners) {
  LoadCanvas(Widget("Map", R"("anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
                              "sizeDelta": [300, -20])"));
  auto* rt = Find<RectTransform>("Canvas/Map");
  rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
  // The vertical anchors span the full 720 units, so reaching 600 takes a sizeDelta of -120.
  // Across, the anchors coincide and sizeDelta is the width itself.
  rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, 600);
  EXPECT_NEAR(rt->Size().x, 500, 1e-3f);
  EXPECT_NEAR(rt->Size().y, 600, 1e-3f);
  EXPECT_EQ(rt->anchorMin, glm::vec2(0.5f, 0));  // anchors kept
  auto corners = rt->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 390, 1e-3f);  // bottom-left
  EXPECT_NEAR(corners[0].y, 60, 1e-3f);
  EXPECT_NEAR(corners[2].x, 890, 1e-3f);  // top-right
  EXPECT_NEAR(corners[2].y, 660, 1e-3f);
}

TEST_F(RectTransformTest, WorldCanvasWidgetsLiveInWorldUnits) {
  std::string bar = Widget("Bar", R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                     "sizeDelta": [0, 20])");
  // At scale 0.01 the 200x100 canvas is 2x1 world units centred on (10, 2), so it runs from 9 to
  // 11 and from 1.5 to 2.5. The bar's 20 units make 0.2 above the lower edge.
  LoadScene(R"([{"name": "World", "position": [10, 2, 0], "scale": [0.01, 0.01, 0.01],
                 "components": {"Canvas": {"renderMode": "WorldSpace"},
                                "RectTransform": {"sizeDelta": [200, 100]}},
                 "children": [)" +
            bar + "]}]");
  auto corners = Find<RectTransform>("World/Bar")->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 9, 1e-4f);
  EXPECT_NEAR(corners[0].y, 1.5f, 1e-4f);
  EXPECT_NEAR(corners[2].x, 11, 1e-4f);
  EXPECT_NEAR(corners[2].y, 1.7f, 1e-4f);
  // The designer's placement of the world canvas is left alone.
  EXPECT_EQ(FindObject("World")->GetTransform().Position(), glm::vec3(10, 2, 0));
  EXPECT_FALSE(Find<RectTransform>("World/Bar")->RectangleContainsScreenPoint({10, 2}));
}

}  // namespace
}  // namespace stk
