// Hit-testing, delivery of pointer events, clicks, records and the primary-release flag.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

namespace stk {
namespace {

using test::UiPointerProbe;

// A play surface under everything, a button with an icon and a label, a blocking panel
// image, a panel that is switched off, and a label that does not catch the pointer. Widgets
// hang from the bottom-left corner, so their anchored positions are pixels.
constexpr const char* kScene = R"([
  {"name": "Canvas", "components": {"Canvas": {"scaleMode": "ConstantPixelSize"}}, "children": [
    {"name": "Surface", "components": {
      "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "UiPointerProbe": {}}},
    {"name": "Buy", "components": {
      "RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "sizeDelta": [100, 50], "anchoredPosition": [100, 100]},
      "Image": {},
      "Button": {"onClick": [{"target": "@Canvas/Surface#UiPointerProbe", "method": "CountClick"}]},
      "UiPointerProbe": {}},
     "children": [
       {"name": "Icon", "components": {
         "RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                           "sizeDelta": [20, 20], "anchoredPosition": [5, 5]},
         "Image": {}}}]},
    {"name": "Blocker", "components": {
      "RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "sizeDelta": [100, 100], "anchoredPosition": [400, 100]},
      "Image": {}}},
    {"name": "Hidden", "active": false, "components": {
      "RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "sizeDelta": [100, 100], "anchoredPosition": [600, 100]},
      "Image": {}, "UiPointerProbe": {}}},
    {"name": "Label", "components": {
      "RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "sizeDelta": [100, 100], "anchoredPosition": [800, 100]},
      "Text": {"text": "hi"}}}
  ]}
])";

class EventSystemTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadScene(kScene);
  }
  UiPointerProbe* Surface() { return Find<UiPointerProbe>("Canvas/Surface"); }
  UiPointerProbe* Buy() { return Find<UiPointerProbe>("Canvas/Buy"); }
  std::string HitName(glm::vec2 p) {
    SceneObject* o = EventSystem::Get().Raycast(p);
    return o ? o->Name() : "";
  }
};

TEST_F(EventSystemTest, TheTopmostActiveRaycastTargetIsHit) {
  EXPECT_EQ(HitName({110, 110}), "Icon");  // a later child covers its parent
  EXPECT_EQ(HitName({180, 140}), "Buy");
  EXPECT_EQ(HitName({450, 150}), "Blocker");
  EXPECT_EQ(HitName({650, 150}), "Surface");  // inactive objects are not there
  EXPECT_EQ(HitName({850, 150}), "Surface");  // texts do not catch the pointer by default
  EXPECT_EQ(HitName({10, 700}), "Surface");
  EXPECT_EQ(HitName({-5, 10}), "");  // off the screen

  FindObject("Canvas/Hidden")->SetActive(true);
  EXPECT_EQ(HitName({650, 150}), "Hidden");
  Find<Image>("Canvas/Blocker")->raycastTarget = false;
  EXPECT_EQ(HitName({450, 150}), "Surface");
  Find<Image>("Canvas/Blocker")->SetEnabled(false);
  FindObject("Canvas/Blocker")->GetComponent<Image>()->raycastTarget = true;
  EXPECT_EQ(HitName({450, 150}), "Surface");  // a disabled image is not there either
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasesAreHitFirst) {
  LoadScene(
      R"([{"name": "Overlay",
           "components": {"Canvas": {"scaleMode": "ConstantPixelSize", "sortingOrder": 5}},
           "children": [{"name": "Veil", "components": {
             "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "Image": {}}}]}])",
      "Overlay");
  EXPECT_EQ(HitName({110, 110}), "Veil");
  Find<Canvas>("Overlay")->sortingOrder = -1;
  EXPECT_EQ(HitName({110, 110}), "Icon");
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameButtonAndBubblesFromItsIcon) {
  Tap({110, 110});  // on the icon: the button takes it
  EXPECT_EQ(Buy()->events, (std::vector<std::string>{"down:0", "up:0", "click:0"}));
  EXPECT_EQ(Surface()->clicks, 1);
  EXPECT_TRUE(
      Surface()->events.empty());  // a touch that starts on a button never reaches the surface

  Buy()->events.clear();
  Down({150, 120});
  Move({300, 300});  // released off the button: no click
  Up({300, 300});
  EXPECT_EQ(Buy()->events, (std::vector<std::string>{"down:0", "drag:0", "up:0"}));
  EXPECT_EQ(Surface()->clicks, 1);

  Buy()->events.clear();
  Down({150, 120});
  Move({400, 400});
  Move({160, 130});  // back inside before the release: a click
  Up({160, 130});
  EXPECT_EQ(Surface()->clicks, 2);

  // Down on the surface and up over the button clicks nothing.
  Down({300, 300});
  Up({150, 120});
  EXPECT_EQ(Surface()->clicks, 2);
  EXPECT_EQ(Surface()->events, (std::vector<std::string>{"down:0", "drag:0", "up:0"}));
}

TEST_F(EventSystemTest, ANonInteractableButtonSwallowsThePointerWithoutClicking) {
  Find<Button>("Canvas/Buy")->interactable = false;
  Tap({150, 120});
  EXPECT_EQ(Surface()->clicks, 0);
  EXPECT_TRUE(Surface()->events.empty());
  // A blocking image swallows too: nothing under it and nothing on it gets events.
  Tap({450, 150});
  EXPECT_TRUE(Surface()->events.empty());
  Tap({850, 150});  // through the label to the surface
  EXPECT_EQ(Surface()->events, (std::vector<std::string>{"down:0", "up:0", "click:0"}));
}

TEST_F(EventSystemTest, RecordsKeepPressPositionTimeAndPerFrameDeltas) {
  Frames(3);
  const double pressedAt = Time::RealTimeSinceStart() + 1.0 / 60.0;
  Down({300, 300}, 1000);
  PointerEventData* record = EventSystem::Get().Pointer(1000);
  ASSERT_NE(record, nullptr);
  EXPECT_NEAR(record->pressTime, pressedAt, 1e-9);
  EXPECT_EQ(record->pressPosition, glm::vec2(300, 300));

  Inject(1000, {305, 300}, PointerSample::Phase::Move);
  Inject(1000, {310, 304}, PointerSample::Phase::Move);  // two moves in one frame add up
  Frames(1);
  EXPECT_EQ(EventSystem::Get().Pointer(1000), record);  // the same live record
  EXPECT_EQ(record->position, glm::vec2(310, 304));
  EXPECT_EQ(record->delta, glm::vec2(10, 4));
  Frames(1);
  EXPECT_EQ(record->delta, glm::vec2(0, 0));  // held still: no movement this frame
  EXPECT_EQ(Surface()->events, (std::vector<std::string>{"down:1000", "drag:1000"}));

  Down({500, 500}, 1001);
  EXPECT_EQ(EventSystem::Get().PointerCount(), 2);
  Up({320, 300}, 1000);
  ASSERT_EQ(Surface()->records.back().pointerId, 1000);
  EXPECT_EQ(Surface()->records.back().position, glm::vec2(320, 300));  // released where it came up
  EXPECT_EQ(Surface()->records.back().pressPosition, glm::vec2(300, 300));
  EXPECT_EQ(EventSystem::Get().PointerCount(), 1);
  EXPECT_TRUE(EventSystem::Get().IsPointerOverWidget(1001));
}

TEST_F(EventSystemTest, PrimaryReleaseIsTheMouseOrTheFirstFingerForOneFrame) {
  Down({300, 300});
  EXPECT_FALSE(EventSystem::Get().WasPrimaryReleasedThisFrame());
  Up({300, 300});
  EXPECT_TRUE(EventSystem::Get().WasPrimaryReleasedThisFrame());
  Frames(1);
  EXPECT_FALSE(EventSystem::Get().WasPrimaryReleasedThisFrame());

  Down({300, 300}, 1000);
  Down({400, 300}, 1001);
  Up({400, 300}, 1001);  // the second finger is not primary
  EXPECT_FALSE(EventSystem::Get().WasPrimaryReleasedThisFrame());
  Up({300, 300}, 1000);
  EXPECT_TRUE(EventSystem::Get().WasPrimaryReleasedThisFrame());

  Down({300, 300}, 900);  // the desktop's wheel pinch fingers never count
  Up({300, 300}, 900);
  EXPECT_FALSE(EventSystem::Get().WasPrimaryReleasedThisFrame());
  // A release on a button counts too (any release anywhere on the screen).
  Tap({150, 120});
  EXPECT_TRUE(EventSystem::Get().WasPrimaryReleasedThisFrame());
}

TEST_F(EventSystemTest, PressesOnThePlaySurfaceOrOnNothingReachTheWorld) {
  std::vector<glm::vec2> world;
  EventSystem::Get().SetWorldPressHandler([&](glm::vec2 p) { world.push_back(p); });
  Tap({300, 300});        // play surface
  Tap({150, 120});        // button
  Tap({450, 150});        // blocking image
  Tap({700, 500}, 1000);  // first finger on the surface
  Down({700, 500}, 1000);
  Down({710, 500}, 1001);  // a second finger is not primary
  EXPECT_EQ(world, (std::vector<glm::vec2>{{300, 300}, {700, 500}, {700, 500}}));
  FindObject("Canvas")->SetActive(false);
  Tap({5, 5});  // no widget at all
  EXPECT_EQ(world.back(), glm::vec2(5, 5));
}

TEST_F(EventSystemTest, PressesSurviveTheirTargetGoingAwayAndLostReleases) {
  Down({150, 120});
  FindObject("Canvas/Buy")->SetActive(false);
  Up({150, 120});  // the button is gone: nothing delivered, nothing breaks
  EXPECT_EQ(Buy()->events, (std::vector<std::string>{"down:0"}));
  EXPECT_EQ(Surface()->clicks, 0);

  Down({300, 300});
  Engine::Get().Destroy(FindObject("Canvas/Surface"));
  Frames(1);
  Up({300, 300});
  EXPECT_EQ(EventSystem::Get().PointerCount(), 0);

  // A second down under the same id without an up ends the first press, with no click.
  FindObject("Canvas/Buy")->SetActive(true);
  Down({150, 120});
  Down({160, 120});
  EXPECT_EQ(Buy()->events, (std::vector<std::string>{"down:0", "down:0", "up:0", "down:0"}));
  EXPECT_EQ(EventSystem::Get().PointerCount(), 1);
  Up({200, 600});  // never went down there: only the held press ends
  Up({200, 600});  // an up without a press is ignored
  EXPECT_EQ(EventSystem::Get().PointerCount(), 0);
}

}  // namespace
}  // namespace stk
