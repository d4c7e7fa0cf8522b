#include "ui/screen/PointersInputUI.h"

#include <vector>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace stk::test {
namespace {

// Drives the surface's handlers with hand-made records, as the event system would: one
// record per pointer, updated in place every frame.
class PointersInputUITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(LoadScene(R"([ { "name": "Surface", "components": { "PointersInputUI": {} } } ])"));
    input = Find<PointersInputUI>("Surface");
    input->OnTap.AddListener([this](glm::vec2 p) { taps.push_back(p); });
    input->OnMove.AddListener([this](glm::vec2 m) { moves.push_back(m); });
    input->OnZoom.AddListener([this](float z) { zooms.push_back(z); });
  }
  PointerEventData& Down(int id, glm::vec2 at) {
    PointerEventData& r = records[id];
    r = PointerEventData{};
    r.pointerId = id;
    r.position = r.pressPosition = at;
    r.pressTime = Time::RealTimeSinceStart();
    input->OnPointerDown(r);
    return r;
  }
  // Moves a pointer within the coming frame, and runs that frame.
  void MoveBy(std::map<int, glm::vec2> deltas) {
    for (auto& [id, r] : records) r.delta = glm::vec2(0);
    for (auto& [id, d] : deltas) {
      records[id].position += d;
      records[id].delta = d;
      input->OnDrag(records[id]);
    }
    input->Step();
  }
  void Up(int id) { input->OnPointerUp(records[id]); }

  PointersInputUI* input = nullptr;
  std::map<int, PointerEventData> records;
  std::vector<glm::vec2> taps, moves;
  std::vector<float> zooms;
};

TEST_F(PointersInputUITest, TapBoundsAreInclusiveAndTheTapIsRaisedAtRelease) {
  struct Case {
    double held;
    glm::vec2 moved;
    bool tap;
  };
  for (Case c : {Case{0.15, {0, 0}, true}, Case{0.05, {20, 10}, true},  // 500: on the bound
                 Case{0.05, {20, 10.1f}, false}, Case{0.2, {0, 0}, false}}) {
    PointerEventData r;
    r.pressPosition = {100, 100};
    r.position = r.pressPosition + c.moved;
    r.pressTime = Time::RealTimeSinceStart() - c.held;
    EXPECT_EQ(input->IsTap(r), c.tap) << c.held << " " << c.moved.x << "," << c.moved.y;
  }

  Down(0, {300, 200});
  Frames(5);
  MoveBy({{0, {10, 0}}});
  EXPECT_TRUE(taps.empty());
  Up(0);
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], glm::vec2(300, 200));  // the press position, not the release one
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(input->HeldCount(), 0);
}

TEST_F(PointersInputUITest, ALongStillPressRaisesNothing) {
  Down(0, {300, 200});
  RunSeconds(0.2);
  input->Step();
  Up(0);
  EXPECT_TRUE(taps.empty());
  EXPECT_TRUE(moves.empty());
}

TEST_F(PointersInputUITest, AFingerPansOnlyOutsideTheTapBoundsAndCanComeBackAsATap) {
  Down(0, {100, 100});
  MoveBy({{0, {10, 0}}});
  EXPECT_TRUE(moves.empty());  // still a tap candidate
  MoveBy({{0, {20, 0}}});      // 30 px away: pans
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], glm::vec2(20, 0));
  MoveBy({{0, {-30, 0}}});  // back within the bound: a tap candidate again
  EXPECT_EQ(moves.size(), 1u);
  Up(0);
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(PointersInputUITest, ARestingFingerHalvesTheDragOfAnother) {
  Down(0, {100, 100});
  Down(1, {500, 100});
  RunSeconds(0.2);  // both out of the tap time
  Down(2, {300, 300});
  MoveBy({{1, {40, 20}}});
  ASSERT_FALSE(moves.empty());
  // Pointer 2 is a tap candidate and adds nothing, but counts in n: (40,20)/3.
  EXPECT_FLOAT_EQ(moves.back().x, 40.0f / 3);
  Up(2);
  moves.clear();
  MoveBy({{1, {40, 20}}});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], glm::vec2(20, 10));
}

TEST_F(PointersInputUITest, SpreadingFingersZoomWithoutPanning) {
  Down(0, {100, 100});
  Down(1, {300, 100});
  RunSeconds(0.2);
  MoveBy({{0, {-10, 0}}, {1, {10, 0}}});
  EXPECT_TRUE(moves.empty());
  ASSERT_EQ(zooms.size(), 1u);
  EXPECT_FLOAT_EQ(zooms[0], 10);  // mean radial movement, outwards
  MoveBy({{0, {5, 0}}, {1, {-5, 0}}});
  EXPECT_FLOAT_EQ(zooms.back(), -5);
  // Moving together: a pan, no zoom.
  zooms.clear();
  MoveBy({{0, {0, 8}}, {1, {0, 8}}});
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), glm::vec2(0, 8));
  EXPECT_TRUE(zooms.empty());
}

TEST_F(PointersInputUITest, FreshFingersUseTheScreenOriginAsCentre) {
  // Both still tap candidates: nothing is summed for the centre, yet their deltas count.
  Down(0, {100, 0});
  Down(1, {0, 100});
  MoveBy({{0, {4, 0}}, {1, {0, 2}}});
  EXPECT_TRUE(moves.empty());
  ASSERT_EQ(zooms.size(), 1u);
  EXPECT_FLOAT_EQ(zooms[0], (4 + 2) / 2.0f);
}

TEST_F(PointersInputUITest, NoPointersNoEventsAndAFingerAtTheCentreIsSkipped) {
  input->Step();
  Frames(3);
  EXPECT_TRUE(moves.empty());
  EXPECT_TRUE(zooms.empty());
  Down(0, {100, 100});
  Down(1, {100, 100});
  RunSeconds(0.2);
  MoveBy({{0, {0, 0}}});  // both exactly at their centre
  EXPECT_TRUE(zooms.empty());
}

TEST_F(PointersInputUITest, SwitchingTheSurfaceOffForgetsHeldPointers) {
  Down(0, {100, 100});
  RunSeconds(0.2);
  FindObject("Surface")->SetActive(false);
  EXPECT_EQ(input->HeldCount(), 0);
}

}  // namespace
}  // namespace stk::test
