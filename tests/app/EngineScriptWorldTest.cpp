// Scripts press what a finger at the same point would press: buttons found on the screen
// canvases, objects seen through the main camera, taps going through the event system.
#include "app/EngineScriptWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/core/Component.h"
#include "platform/core/StateDump.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {

// Counts the clicks bound to it in scene data.
class AppClickProbe : public Component {
  STK_COMPONENT(AppClickProbe)
 public:
  static void Reflect(TypeBuilder<AppClickProbe>& t) {
    // The scene text binds to this string, so it has to match the method named in the onClick
    // entry of Other/Buy.
    t.Method("CountClick", &AppClickProbe::CountClick);
  }
  void CountClick() { ++clicks; }
  int clicks = 0;
};
STK_REGISTER_COMPONENT(AppClickProbe)

namespace {

using ::testing::HasSubstr;

// With anchors and pivot at zero, x and y place the corner of a 100 by 50 rectangle, so its centre
// is x + 50, y + 25: BUTTON_AT(100, 100) is pressed at (150, 125). The # turns the numbers into
// text, which joins the string literals on either side.
#define BUTTON_AT(x, y)                                                                   \
  "\"RectTransform\": {\"anchorMin\": [0, 0], \"anchorMax\": [0, 0], \"pivot\": [0, 0], " \
  "\"sizeDelta\": [100, 50], \"anchoredPosition\": [" #x ", " #y "]}, \"Image\": {}"

// One button for each outcome of a search. ConstantPixelSize keeps canvas units equal to pixels,
// so the expected centres can be read off the positions. Blocker has the same rectangle as Covered
// and comes after it, so it lies on top; Gone starts at x = 2000, beyond the 1280 wide screen.
constexpr const char* kScene = R"([
  {"name": "Probe", "components": {"AppClickProbe": {}}},
  {"name": "Canvas", "components": {"Canvas": {"scaleMode": "ConstantPixelSize"}}, "children": [
    {"name": "Shop", "children": [
      {"name": "Buy", "components": {)" BUTTON_AT(100, 100) R"(, "Button": {}}}]},
    {"name": "Other", "children": [
      {"name": "Buy", "components": {)" BUTTON_AT(300, 100) R"(,
        "Button": {"onClick": [{"target": "@Probe#AppClickProbe", "method": "CountClick"}]}}}]},
    {"name": "Locked", "components": {)" BUTTON_AT(500,
                                                   100) R"(, "Button": {"interactable": false}}},
    {"name": "Covered", "components": {)" BUTTON_AT(700, 100) R"(, "Button": {}}},
    {"name": "Blocker", "components": {)" BUTTON_AT(700, 100) R"(}},
    {"name": "Off", "active": false, "components": {)" BUTTON_AT(900, 100) R"(, "Button": {}}},
    {"name": "Gone", "components": {)" BUTTON_AT(2000, 100) R"(, "Button": {}}}
  ]}
])";

class EngineScriptWorldTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadScene(kScene);
    // One frame runs before each test, so that the loaded scene has been through an update when
    // buttons are looked up.
    Frames(1);
  }
  EngineScriptWorld world_;
};

TEST_F(EngineScriptWorldTest, ButtonsAreFoundByNameAndAncestorsOrRefusedWithTheReason) {
  struct Case {
    const char* path;
    glm::vec2 centre;
    const char* error;
  };
  // A path may leave out leading ancestors, so Other/Buy and Canvas/Other/Buy are the same button.
  // The bare Buy fits two buttons and gives the first in the scene, the one under Shop.
  // Shop/Other/Buy fails because Other is not below Shop. Refusals of a button that exists name
  // its full path, even when a short one was asked for.
  const Case cases[] = {
      {"Buy", {150, 125}, ""},
      {"Shop/Buy", {150, 125}, ""},
      {"Other/Buy", {350, 125}, ""},
      {"Canvas/Other/Buy", {350, 125}, ""},
      {"Shop/Other/Buy", {}, "no button named Shop/Other/Buy"},
      {"Locked", {}, "button Canvas/Locked is not interactable"},
      {"Covered", {}, "button Canvas/Covered is covered by Canvas/Blocker"},
      {"Off", {}, "button Canvas/Off is not active"},
      {"Gone", {}, "button Canvas/Gone is off screen"},
      {"Nope", {}, "no button named Nope"},
  };
  for (const Case& c : cases) {
    ScreenPoint p = world_.FindButton(c.path);
    // An empty error text marks a row that expects a point.
    if (*c.error) {
      EXPECT_FALSE(p.point) << c.path;
      EXPECT_EQ(p.error, c.error) << c.path;
    } else {
      ASSERT_TRUE(p.point) << c.path << ": " << p.error;
      EXPECT_EQ(*p.point, c.centre) << c.path;
    }
  }
}

TEST_F(EngineScriptWorldTest, ScriptClickPressesTheButtonThroughTheEventSystem) {
  ScriptParseResult parsed = Script::Parse("click Other/Buy\nclick Shop/Buy\n", "t.txt");
  ScriptRunner runner(parsed.commands, world_);
  // Each turn lets the runner act and then runs a frame to carry the press through. The limit of
  // ten turns makes a stuck script fail the check below instead of hanging the test.
  for (int i = 0;
       i < 10 && runner.BeforeFrame(Time::RealTimeSinceStart()) == ScriptRunner::Status::Running;
       ++i) {
    Frames(1);
  }
  EXPECT_EQ(runner.CurrentStatus(), ScriptRunner::Status::Finished) << runner.Error();
  // Both buttons are clicked, but only Other/Buy is bound to the probe, so the count is 1.
  EXPECT_EQ(Find<AppClickProbe>("Probe")->clicks, 1);
}

TEST_F(EngineScriptWorldTest, ObjectsAreTappedWhereTheMainCameraSeesThem) {
  // This scene joins the one from SetUp, which is why Canvas/Off can still be looked up at the
  // end. Marker lies straight ahead of the camera and so lands in the middle of the screen, 1280 /
  // 2 = 640 and 720 / 2 = 360, while Behind is ten units to the camera's rear.
  Scene* world = LoadScene(R"([
    {"name": "Cam", "position": [0, 0, -10], "components": {"Camera": {"isMain": true}}},
    {"name": "Marker", "position": [0, 0, 0]},
    {"name": "Behind", "position": [0, 0, -20]} ])",
                           "World");
  ASSERT_NE(world, nullptr);
  ScreenPoint p = world_.ProjectObject("Marker");
  ASSERT_TRUE(p.point) << p.error;
  EXPECT_NEAR(p.point->x, 640, 1e-3);
  EXPECT_NEAR(p.point->y, 360, 1e-3);
  EXPECT_THAT(world_.ProjectObject("Behind").error, HasSubstr("is behind the camera"));
  EXPECT_EQ(world_.ProjectObject("Nowhere").error, "no scene object at Nowhere");
  EXPECT_EQ(world_.ProjectObject("Canvas/Off").error, "scene object Canvas/Off is not active");
}

}  // namespace
}  // namespace stk
