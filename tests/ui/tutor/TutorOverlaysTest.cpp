#include "level/LevelTestScene.h"
#include "platform/core/Time.h"
#include "platform/media/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "ui/tutor/TutorFade.h"
#include "ui/tutor/TutorHand.h"
#include "ui/tutor/TutorPlacement.h"
#include "ui/tutor/TutorText.h"

namespace stk::test {
namespace {

// The application objects, an orthographic main camera 10 units in front of the origin
// (half height 5 on a 1280x720 screen, so the origin lands at the screen centre) and the
// three overlays on a screen canvas with a scale factor of 2.
constexpr const char* kOverlays = R"([
  { "name": "Cam", "position": [0, 0, -10],
    "components": { "Camera": { "orthographic": true, "orthographicSize": 5, "isMain": true } } },
  { "name": "Moving", "position": [0, 0, 0] },
  { "name": "Overlay", "components": { "Canvas": { "scaleFactor": 2 } },
    "children": [
      { "name": "Fade", "components": { "RectTransform": {},
          "TutorFade": { "centerImage": "@Overlay/Fade/Frame#Image" } },
        "children": [ { "name": "Frame", "components": { "RectTransform": {}, "Image": {} } } ] },
      { "name": "Text", "components": { "RectTransform": {}, "Text": {},
          "TutorText": { "textField": "@Overlay/Text#Text" } } },
      { "name": "Hand", "components": { "RectTransform": { "sizeDelta": [10, 10] },
          "TutorHand": { "hand": "@Overlay/Hand/Pic" } },
        "children": [
          { "name": "Pic", "components": { "RectTransform": {}, "Animator": {} } } ] } ] }
])";

class TutorOverlaysTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Screen::SetSize(1280, 720);
    ASSERT_TRUE(LoadScene(kOverlays, "Overlays"));
    fade = TutorFade::Instance;
    text = TutorText::Instance;
    hand = TutorHand::Instance;
    scale = Find<Canvas>("Overlay")->ScaleFactor();
  }
  glm::vec2 HandPos() { return glm::vec2(hand->GetTransform().Position()); }
  int AnimState() { return Find<Animator>("Overlay/Hand/Pic")->GetInteger("State"); }

  TutorFade* fade = nullptr;
  TutorText* text = nullptr;
  TutorHand* hand = nullptr;
  float scale = 1;
};

TEST_F(TutorOverlaysTest, StartHiddenWithTheirInstancesSet) {
  ASSERT_NE(fade, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(fade->IsShown());
  EXPECT_FALSE(text->IsShown());
  EXPECT_TRUE(hand->Object()->ActiveSelf());
  EXPECT_FALSE(hand->IsHandShown());
}

TEST_F(TutorOverlaysTest, WorldPointsProjectThroughTheMainCameraUnclamped) {
  struct Case {
    glm::vec3 world;
    glm::vec2 screen;
  };
  const Case cases[] = {
      {{0, 0, 0}, {640, 360}},
      {{0, 5, 0}, {640, 720}},
      {{0, -2.5f, 3}, {640, 180}},
      // The camera looks along +z, so world -x is screen right; both land off screen.
      {{-20, 0, 0}, {640 + 20 / (5 * 1280.0f / 720.0f) * 640, 360}},
      {{20, 0, 0}, {640 - 20 / (5 * 1280.0f / 720.0f) * 640, 360}},
  };
  for (const Case& c : cases) {
    glm::vec2 p = TutorHand::ConvertPos(c.world);
    EXPECT_NEAR(p.x, c.screen.x, 0.05f) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(p.y, c.screen.y, 0.05f) << c.world.x << "," << c.world.y;
  }
}

TEST_F(TutorOverlaysTest, TextPivotDecidesWhichSideOfThePointTheBoxSits) {
  struct Case {
    glm::vec2 pivot;
    glm::vec2 min;
    glm::vec2 max;
  };
  // Box 100 x 50 canvas units at the screen point (640, 360).
  const float w = 100 * scale, h = 50 * scale;
  const Case cases[] = {
      {{1, -1}, {640 - w, 360 + h}, {640, 360 + 2 * h}},                       // above, to the left
      {{0.5f, -1}, {640 - w / 2, 360 + h}, {640 + w / 2, 360 + 2 * h}},        // centred above
      {{0.5f, 0.5f}, {640 - w / 2, 360 - h / 2}, {640 + w / 2, 360 + h / 2}},  // centred on it
  };
  for (const Case& c : cases) {
    text->Show("HELLO", {0, 0, 0}, true, {100, 50}, c.pivot);
    Rect r = text->Object()->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.Min().x, c.min.x, 0.05f) << c.pivot.x << "," << c.pivot.y;
    EXPECT_NEAR(r.Min().y, c.min.y, 0.05f) << c.pivot.x << "," << c.pivot.y;
    EXPECT_NEAR(r.Max().x, c.max.x, 0.05f) << c.pivot.x << "," << c.pivot.y;
    EXPECT_NEAR(r.Max().y, c.max.y, 0.05f) << c.pivot.x << "," << c.pivot.y;
  }
  EXPECT_TRUE(text->IsShown());
  EXPECT_EQ(text->Shown(), "HELLO");
  // Placement survives the next layout pass.
  Frames(1);
  EXPECT_NEAR(text->GetTransform().Position().x, 640, 0.05f);
  text->Hide();
  EXPECT_FALSE(text->IsShown());
}

TEST_F(TutorOverlaysTest, FadeTakesScreenPositionsAsTheyComeAndSizesTheFrame) {
  fade->Show({100, 200, 7}, false, {300, 250});
  EXPECT_TRUE(fade->IsShown());
  EXPECT_EQ(fade->GetTransform().Position(), glm::vec3(100, 200, 7));
  EXPECT_EQ(Find<RectTransform>("Overlay/Fade/Frame")->Size(), glm::vec2(300, 250));
  fade->Show({0, 5, 0}, true, {10, 10});
  EXPECT_NEAR(fade->GetTransform().Position().y, 720, 0.05f);
  EXPECT_EQ(fade->GetTransform().Position().z, 0);
  fade->Hide();
  EXPECT_FALSE(fade->IsShown());
}

TEST_F(TutorOverlaysTest, MoveLoopsBetweenPointsOnGameTimeAndAFixedPointStopsIt) {
  hand->MoveFromTo({0, 0, 0}, false, {100, 0, 0}, false, 1.0f, 0.5f, HandState::ClickDown,
                   HandState::ClickUp, 30);
  EXPECT_TRUE(hand->IsHandShown());
  EXPECT_EQ(AnimState(), static_cast<int>(HandState::ClickDown));
  EXPECT_NEAR(hand->GetTransform().EulerAngles().z, 30, 0.01f);
  RunSeconds(1.0);  // half a second of delay, then half of the move
  EXPECT_NEAR(HandPos().x, 50, 2.0f);
  Time::SetTimeScale(0);
  RunSeconds(1.0);
  EXPECT_NEAR(HandPos().x, 50, 2.0f);
  Time::SetTimeScale(1);
  RunSeconds(0.6);
  EXPECT_EQ(HandPos().x, 100);
  EXPECT_EQ(AnimState(), static_cast<int>(HandState::ClickUp));
  RunSeconds(1.0);  // both delays, then the loop starts over from the first point
  EXPECT_LT(HandPos().x, 20);

  hand->HandPoint({300, 400, 0}, false, HandState::Clicking, 0);
  RunSeconds(2);
  EXPECT_EQ(HandPos(), glm::vec2(300, 400));
  EXPECT_EQ(hand->State(), HandState::Clicking);
  hand->Hide();
  EXPECT_EQ(AnimState(), 0);
  EXPECT_FALSE(hand->IsHandShown());
}

TEST_F(TutorOverlaysTest, MoveWithoutTravelTimeStaysAtTheStart) {
  hand->MoveFromTo({10, 10, 0}, false, {100, 0, 0}, false, 0.0f, 0.25f, HandState::Eight,
                   HandState::ClickUp, 0);
  RunSeconds(0.2);
  EXPECT_EQ(AnimState(), static_cast<int>(HandState::Eight));
  RunSeconds(0.1);
  EXPECT_EQ(AnimState(), static_cast<int>(HandState::ClickUp));
  EXPECT_EQ(HandPos(), glm::vec2(10, 10));
  // No delay and no travel at all must still leave the frame to the game.
  hand->MoveFromTo({0, 0, 0}, false, {1, 1, 0}, false, 0.0f, 0.0f, 0.0f, HandState::Eight, 0);
  Frames(3);
  EXPECT_EQ(HandPos(), glm::vec2(0, 0));
}

TEST_F(TutorOverlaysTest, BackAndForthReturnsToTheStart) {
  hand->MoveFromTo({0, 0, 0}, false, {100, 0, 0}, false, 0.5f, 0.5f, 0.0f, HandState::Clicking, 0);
  RunSeconds(0.55);
  EXPECT_NEAR(HandPos().x, 100, 0.01f);
  RunSeconds(0.2);
  EXPECT_GT(HandPos().x, 20);  // on the way back
  EXPECT_LT(HandPos().x, 80);
  RunSeconds(0.35);
  EXPECT_LT(HandPos().x, 5);
}

TEST_F(TutorOverlaysTest, FollowTracksAMovingObjectUntilItIsGone) {
  SceneObject* moving = FindObject("Moving");
  hand->HandPoint(&moving->GetTransform(), {0, 5, 0}, true, HandState::Static, 0);
  EXPECT_NEAR(HandPos().y, 720, 0.05f);
  moving->GetTransform().SetPosition({0, -5, 0});
  Frames(1);
  EXPECT_NEAR(HandPos().y, 360, 0.05f);
  Engine::Get().Destroy(moving);
  Frames(3);
  EXPECT_EQ(hand->RoutineCount(), 0u);
}

TEST(TutorPlacementTest, SettleKeepsTheBoxOnScreenOffTheHudAndOnItsSideOfTheTarget) {
  const Rect screen{0, 0, 1280, 720};
  const Rect hud{0, 640, 1280, 80};  // a band of counters and buttons along the top
  struct Case {
    const char* what;
    Rect box;
    glm::vec2 target, pivot;
    Rect want;
  };
  const Case cases[] = {
      {"already clear: left alone",
       {100, 100, 400, 200},
       {300, 50},
       {0.5f, -1},
       {100, 100, 400, 200}},
      {"off the left edge: pushed in",
       {-150, 100, 400, 200},
       {50, 50},
       {0.5f, -1},
       {0, 100, 400, 200}},
      {"under the HUD: moved down, still above its target",
       {400, 500, 400, 200},
       {600, 200},
       {0.5f, -1},
       {400, 440, 400, 200}},
      // No room above the target under the HUD: beside it, left as its pivot asks.
      {"no room above: to its left",
       {800, 500, 400, 200},
       {1200, 450},
       {1, -1},
       {800, 440, 400, 200}},
      {"centred box: only kept inside",
       {1000, -50, 400, 200},
       {1200, 50},
       {0.5f, 0.5f},
       {880, 0, 400, 200}},
  };
  for (const Case& c : cases) {
    Rect got = TutorPlacement::Settle(c.box, c.target, c.pivot, screen, {hud});
    EXPECT_NEAR(got.x, c.want.x, 0.01f) << c.what;
    EXPECT_NEAR(got.y, c.want.y, 0.01f) << c.what;
    EXPECT_EQ(got.Size(), c.box.Size()) << c.what;
  }
  // Above the target with no room at all between it and the HUD: the box never covers the
  // target nor the HUD, and goes below it.
  Rect low = TutorPlacement::Settle({500, 600, 400, 200}, {700, 560}, {0.5f, -1}, screen, {hud});
  EXPECT_LE(low.y + low.height, 560.5f);
  // A box larger than the screen keeps its low edges inside rather than running off both.
  Rect big = TutorPlacement::Settle({-10, -10, 1400, 300}, {0, 0}, {0.5f, 0.5f}, screen, {});
  EXPECT_EQ(big.Min(), glm::vec2(0, 0));
}

TEST_F(TutorOverlaysTest, TextBoxAndHandStayInsideTheScreenAndOffTheWidgetsNamed) {
  LoadScene(R"([{ "name": "Hud", "components": { "Canvas": {} },
    "children": [ { "name": "Bar", "components": { "RectTransform": {
      "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100] } } } ] }])",
            "Hud");
  text->keepClearOf = {"Hud/Bar", "Hud/Missing"};
  hand->keepClearOf = {"Hud/Bar"};
  // A box above a point high up would sit under the bar and run off the screen.
  text->Show("HELLO", {640, 400, 0}, false, {100, 150}, {0.5f, -1});
  Rect r = text->Object()->GetComponent<RectTransform>()->ScreenRect();
  const Rect bar = Find<RectTransform>("Hud/Bar")->ScreenRect();
  ASSERT_LT(bar.y, 400 + 2 * 150 * scale);  // the box as asked would reach under the bar
  EXPECT_NEAR(r.y + r.height, bar.y, 0.5f);
  EXPECT_GE(r.y, 400 - 0.5f);  // still above the point
  Frames(1);                   // and it stays there through the next layout
  EXPECT_NEAR(text->Object()->GetComponent<RectTransform>()->ScreenRect().y, r.y, 0.05f);
  // The hand's picture pointing at the screen's corner is brought inside.
  hand->HandPoint({1280, 0, 0}, false, HandState::Clicking, 0);
  Rect pic = Find<RectTransform>("Overlay/Hand/Pic")->ScreenRect();
  EXPECT_LE(pic.x + pic.width, 1280.5f);
  EXPECT_GE(pic.y, -0.5f);
}

TEST_F(TutorOverlaysTest, HandPressesForClickingOnRealTimeWhileTheGameIsHeld) {
  auto* pic = FindObject("Overlay/Hand/Pic");
  auto* anim = pic->GetComponent<Animator>();
  anim->clips = {{"Static", 1, true, {}}, {"Clicking", 1, true, {}}};
  anim->states = {{"Static", "Static"}, {"Clicking", "Clicking"}};
  anim->transitions = {{"Any", "Static", {"State", 0, ""}, {}},
                       {"Any", "Clicking", {"State", 1, ""}, {}}};
  anim->unscaledTime = true;
  anim->Rebuild();
  Time::SetTimeScale(0);  // a prompt holds the game
  hand->HandPoint({640, 360, 0}, false, HandState::Clicking, 0);
  float smallest = 1;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    smallest = std::min(smallest, pic->GetTransform().LocalScale().x);
  }
  EXPECT_TRUE(anim->IsInState("Clicking"));
  EXPECT_LT(smallest, 0.9f);  // pressed in at some point of the second
  hand->HandPoint({640, 360, 0}, false, HandState::Static, 0);
  Frames(2);
  EXPECT_FLOAT_EQ(pic->GetTransform().LocalScale().x, 1.0f);
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace stk::test
