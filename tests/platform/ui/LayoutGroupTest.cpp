// Grids and rows of children, laid out headless.
#include <gtest/gtest.h>

#include "platform/ui/FlowLayout.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

class LayoutGroupTest : public test::EngineTest {
 protected:
  // A 330x220 group at the canvas's bottom-left holding `count` children (one inactive
  // child first, which must be skipped).
  void LoadGroup(const std::string& group, int count) {
    std::string children =
        R"({"name": "Off", "active": false, "components": {"RectTransform": {}}})";
    for (int i = 0; i < count; ++i) {
      children +=
          R"(, {"name": "C)" + std::to_string(i) + R"(", "components": {"RectTransform": {}}})";
    }
    LoadScene(R"([{"name": "Canvas", "components": {"Canvas": {"scaleMode": "ConstantPixelSize"}},
                   "children": [{"name": "Group", "components": {
                     "RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                       "sizeDelta": [330, 220]}, )" +
              group + R"(}, "children": [)" + children + "]}]}]");
  }
  // Bottom-left corner of child i, in pixels.
  glm::vec2 Corner(int i) {
    return Find<RectTransform>("Canvas/Group/C" + std::to_string(i))->ScreenRect().Min();
  }
};

TEST_F(LayoutGroupTest, FlowStartsARowForAChildThatWouldPassTheRightEdge) {
  LoadGroup(R"("FlowLayout": {"spacing": [10, 5], "padding": {"left": 5, "top": 0}})", 4);
  auto size = [&](int i, glm::vec2 s) {
    Find<RectTransform>("Canvas/Group/C" + std::to_string(i))->sizeDelta = s;
  };
  size(1, {200, 40});  // row 1: 100 + 10 + 200 of the 325 units
  size(3, {400, 30});  // wider than any row: a row of its own
  Find<FlowLayout>("Canvas/Group")->ArrangeNow();
  EXPECT_EQ(Corner(0), glm::vec2(5, 120));
  EXPECT_EQ(Corner(1), glm::vec2(115, 180));  // rows hang from the top
  EXPECT_EQ(Corner(2), glm::vec2(5, 220 - 105 - 100));
  EXPECT_EQ(Corner(3), glm::vec2(5, 220 - 210 - 30));
  // A child grown by code moves the ones after it at the next layout.
  size(0, {260, 100});
  Find<FlowLayout>("Canvas/Group")->ArrangeNow();
  EXPECT_EQ(Corner(1), glm::vec2(5, 220 - 105 - 40));
}

TEST_F(LayoutGroupTest, FlexibleGridFillsRowsFromTheTopLeft) {
  LoadGroup(R"("GridLayout": {"cellSize": [100, 50], "spacing": [10, 5],
                               "padding": {"left": 5, "right": 5, "top": 10, "bottom": 0}})",
            5);
  // 320 units of width hold three cells of 100 with gaps of 10.
  EXPECT_EQ(Find<GridLayout>("Canvas/Group")->GridSize(5, {330, 220}), glm::ivec2(3, 2));
  EXPECT_EQ(Corner(0), glm::vec2(5, 220 - 10 - 50));
  EXPECT_EQ(Corner(2), glm::vec2(225, 160));
  EXPECT_EQ(Corner(3), glm::vec2(5, 105));
  EXPECT_EQ(Corner(4), glm::vec2(115, 105));
  EXPECT_EQ(Find<RectTransform>("Canvas/Group/C4")->Size(), glm::vec2(100, 50));
}

TEST_F(LayoutGroupTest, FixedColumnsFromTheLowerRightAndCentredAlignment) {
  LoadGroup(
      R"("GridLayout": {"cellSize": [50, 50], "constraint": "FixedColumnCount",
                        "constraintCount": 2, "startCorner": "LowerRight"})",
      3);
  // The start corner orders the cells; the block itself stays where the alignment puts it.
  EXPECT_EQ(Corner(0), glm::vec2(50, 120));
  EXPECT_EQ(Corner(1), glm::vec2(0, 120));
  EXPECT_EQ(Corner(2), glm::vec2(50, 170));

  auto* grid = Find<GridLayout>("Canvas/Group");
  grid->startCorner = GridCorner::UpperLeft;
  grid->childAlignment = TextAnchor::MiddleCenter;
  grid->ArrangeNow();
  // A 100x100 block centred in 330x220.
  EXPECT_EQ(Corner(0), glm::vec2(115, 110));
  EXPECT_EQ(Corner(2), glm::vec2(115, 60));
}

TEST_F(LayoutGroupTest, ColumnsFirstAndFixedRows) {
  LoadGroup(
      R"("GridLayout": {"cellSize": [50, 50], "startAxis": "Vertical",
                        "constraint": "FixedRowCount", "constraintCount": 2})",
      3);
  EXPECT_EQ(Corner(0), glm::vec2(0, 170));
  EXPECT_EQ(Corner(1), glm::vec2(0, 120));
  EXPECT_EQ(Corner(2), glm::vec2(50, 170));
  // A child switched on joins the grid at the next layout.
  FindObject("Canvas/Group/Off")->SetActive(true);
  EXPECT_EQ(Find<RectTransform>("Canvas/Group/Off")->ScreenRect().Min(), glm::vec2(0, 170));
  EXPECT_EQ(Corner(0), glm::vec2(0, 120));
}

TEST_F(LayoutGroupTest, VerticalLayoutStacksChildrenDownwards) {
  LoadGroup(R"("VerticalLayout": {"spacing": 10, "controlChildCrossSize": true,
                                   "padding": {"left": 5, "right": 5, "top": 0, "bottom": 0}})",
            2);
  Find<RectTransform>("Canvas/Group/C1")->SetSizeDelta({10, 30});
  EXPECT_EQ(Find<RectTransform>("Canvas/Group/C0")->ScreenRect(), (Rect{5, 120, 320, 100}));
  EXPECT_EQ(Find<RectTransform>("Canvas/Group/C1")->ScreenRect(), (Rect{5, 80, 320, 30}));
}

}  // namespace
}  // namespace stk
