/*
 * Checks the production chain view in two halves. In the first, nodes tied to the farm's stages
 * open or lock as the stage changes, and the lines listed by a node follow that node. In the
 * second, an elbow line is laid out between two nodes on a scaled canvas, and its box and three
 * legs are compared with the nodes' positions. Both build their scene on the small level, whose
 * farm supplies the stage.
 */
#include "ui/screen/ProductionUI.h"

#include "buildings/Building.h"
#include "level/LevelTestScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/screen/ChainSlot.h"
#include "ui/screen/ComplexLineUI.h"
#include "ui/screen/LineUI.h"

namespace stk::test {
namespace {

// Nodes for the farm's stages 1 and 2, a line from 1 to 2 and one leaving 2, and an empty
// entry in the node list.
constexpr const char* kChain = R"(,
  { "name": "Chain", "components": { "ProductionUI": {
      "ChainSlots": ["@Chain/S1#ChainSlot", null, "@Chain/S2#ChainSlot"] } },
    "children": [
      { "name": "S1", "components": { "Image": {}, "ChainSlot": { "image": "@Chain/S1#Image",
          "lockObj": "@Chain/S1/Lock", "Building": "@Farm#Building", "Stage": 1,
          "Lines": ["@Chain/L12#LineUI"] } }, "children": [ { "name": "Lock" } ] },
      { "name": "S2", "components": { "Image": {}, "ChainSlot": { "image": "@Chain/S2#Image",
          "lockObj": "@Chain/S2/Lock", "Building": "@Farm#Building", "Stage": 2,
          "Lines": ["@Chain/L2x#LineUI"] } }, "children": [ { "name": "Lock" } ] },
      { "name": "L12", "components": { "LineUI": { "openObjects": ["@Chain/L12/Open"],
          "closeObjects": ["@Chain/L12/Closed"] } }, "children": [ { "name": "Open" }, { "name": "Closed" } ] },
      { "name": "L2x", "components": { "LineUI": { "openObjects": ["@Chain/L2x/Open"],
          "closeObjects": ["@Chain/L2x/Closed"] } }, "children": [ { "name": "Open" }, { "name": "Closed" } ] } ] }
)";

class ProductionUITest : public LevelTest {};

TEST_F(ProductionUITest, ReachedStagesAreOpenAndTheRestLockedWithClosedLines) {
  struct Case {
    int farmStage;
    bool s1Locked, s2Locked;
  };
  LoadLevel(kChain);
  auto* view = Find<ProductionUI>("Chain");
  // The node list holds a null between its two slots, so Init and Show must both step over an
  // empty entry.
  view->Init();
  EXPECT_FALSE(view->IsOpen());
  // A node opens once the farm's stage is at least its own: at stage 1, S1 is open and S2 stays
  // locked; at stage 2 both are open.
  for (Case c : {Case{0, true, true}, Case{1, false, true}, Case{2, false, false}}) {
    // The stage changes while the view is hidden, so Show has to bring the locks and lines up to
    // date each time it opens.
    farm->Stage.SetValue(c.farmStage);
    view->Show();
    EXPECT_TRUE(view->IsOpen());
    EXPECT_EQ(FindObject("Chain/S1/Lock")->ActiveSelf(), c.s1Locked) << c.farmStage;
    EXPECT_EQ(FindObject("Chain/S2/Lock")->ActiveSelf(), c.s2Locked) << c.farmStage;
    // A locked node's picture is drawn with its red at 0 and an open one's at 1, so the tint is
    // checked along with the lock object.
    EXPECT_EQ(Find<Image>("Chain/S2")->color.r, c.s2Locked ? 0.0f : 1.0f);
    // L12 leads to stage 2 but is listed by S1, so it opens with S1. At stage 1 it is already open
    // while S2 is still locked.
    EXPECT_EQ(FindObject("Chain/L12/Open")->ActiveSelf(), !c.s1Locked);
    EXPECT_EQ(FindObject("Chain/L2x/Closed")->ActiveSelf(), c.s2Locked);
    view->Hide();
    EXPECT_FALSE(view->IsOpen());
  }
}

// Two nodes on a canvas drawn at twice its size (as on a large screen), and an elbow line
// between them.
constexpr const char* kFit = R"(,
  { "name": "Fit", "scale": [2, 2, 1], "components": { "RectTransform": {
      "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [400, 300] } },
    "children": [
      { "name": "A", "components": { "RectTransform": { "anchorMin": [0, 0], "anchorMax": [0, 0],
          "anchoredPosition": [50, 250], "sizeDelta": [20, 20] }, "ChainSlot": {} } },
      { "name": "B", "components": { "RectTransform": { "anchorMin": [0, 0], "anchorMax": [0, 0],
          "anchoredPosition": [250, 50], "sizeDelta": [20, 20] }, "ChainSlot": {} } },
      { "name": "L", "components": {
          "RectTransform": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0, 1] },
          "ComplexLineUI": { "FromSlot": "@Fit/A#ChainSlot", "ToSlot": "@Fit/B#ChainSlot",
              "fromLine": "@Fit/L/From#RectTransform", "middleLine": "@Fit/L/Mid#RectTransform",
              "toLine": "@Fit/L/To#RectTransform", "height": 0.25 } },
        "children": [
          { "name": "From", "components": { "RectTransform": { "anchorMin": [0, 0.5], "anchorMax": [0, 1], "sizeDelta": [3, 0] } } },
          { "name": "Mid", "components": { "RectTransform": { "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 3] } } },
          { "name": "To", "components": { "RectTransform": { "anchorMin": [1, 0], "anchorMax": [1, 0.5], "sizeDelta": [3, 0] } } } ] } ] }
)";

// The nodes lie at (50, 250) and (250, 50), so the box is 200 by 200 in canvas units. With the
// canvas scaled by 2, the same distance is 400 in world space, and a size taken from world
// positions without dividing by the scale would be twice too large.
TEST_F(ProductionUITest, LineSpansItsNodesOnAScaledCanvasAndTheElbowMeetsAtItsHeight) {
  LoadLevel(kFit);
  auto* a = Find<ChainSlot>("Fit/A");
  auto* b = Find<ChainSlot>("Fit/B");
  auto* line = Find<ComplexLineUI>("Fit/L");
  // The returned rectangles are not used. The calls are made for their effect on the nodes'
  // positions, which Apply reads next.
  a->Rect()->LocalRect();  // settle the nodes' positions
  b->Rect()->LocalRect();
  line->Apply();
  // The box runs from A's centre to B's centre in the canvas's own units, not in pixels.
  glm::vec2 size = line->Rect()->Size();
  EXPECT_FLOAT_EQ(size.x, 200.0f);
  EXPECT_FLOAT_EQ(size.y, 200.0f);
  // A is the upper left node and B the lower right one, so the top-left corner must fall on A and
  // the bottom-right on B. World positions are compared here, which also covers the scale.
  auto corners = line->Rect()->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  glm::vec3 pa = a->GetTransform().Position(), pb = b->GetTransform().Position();
  EXPECT_NEAR(corners[1].x, pa.x, 1e-3);
  EXPECT_NEAR(corners[1].y, pa.y, 1e-3);
  EXPECT_NEAR(corners[3].x, pb.x, 1e-3);
  EXPECT_NEAR(corners[3].y, pb.y, 1e-3);
  // The three legs meet at a quarter of the box's height from its bottom.
  auto* from = Find<RectTransform>("Fit/L/From");
  auto* mid = Find<RectTransform>("Fit/L/Mid");
  auto* to = Find<RectTransform>("Fit/L/To");
  // The scene starts the legs' inner anchors at 0.5, so 0.25 can only come from Apply. The first
  // leg runs down the left edge from 1 to 0.25, the middle one crosses the full width there, and
  // the last runs down the right edge to 0.
  EXPECT_EQ(from->anchorMin, glm::vec2(0, 0.25f));
  EXPECT_EQ(from->anchorMax, glm::vec2(0, 1));
  EXPECT_EQ(mid->anchorMin, glm::vec2(0, 0.25f));
  EXPECT_EQ(mid->anchorMax, glm::vec2(1, 0.25f));
  EXPECT_EQ(to->anchorMin, glm::vec2(1, 0));
  EXPECT_EQ(to->anchorMax, glm::vec2(1, 0.25f));
}

}  // namespace
}  // namespace stk::test
