/*
 * Checks the cheat panel and the "add-currencies" command that comes with it, reading the
 * resulting amounts from the store. Each test loads the main objects, then a small scene holding a
 * CheatUI, and acts through button presses, direct calls or Cheats::Run. That call answers with an
 * empty string on success and with some text on failure. CheatUI::PanelAllowed is static and
 * outlives a test, so the one that changes it puts it back to false.
 */
#include <gtest/gtest.h>

#include "core/AppTestScene.h"
#include "core/MainScript.h"
#include "debug/CheatUI.h"
#include "economy/Economic.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateDump.h"
#include "platform/ui/Button.h"

namespace stk::test {
namespace {

// The toggle is a sibling of "Buttons", not a child, so it stays active while the group it opens
// is hidden. Both buttons call methods of the CheatUI on their root, and the add button passes
// 1000.
constexpr const char* kCheats = R"([{ "name": "Cheats", "components": {
    "CheatUI": { "buttons": "@Cheats/Buttons" } },
  "children": [
    { "name": "toggleBtn", "components": { "Button": {
        "onClick": [ { "target": "@Cheats#CheatUI", "method": "Toggle" } ] } } },
    { "name": "Buttons", "children": [
      { "name": "addBtn", "components": { "Button": {
          "onClick": [ { "target": "@Cheats#CheatUI", "method": "AddAllCurrencies", "arg": 1000 } ] } } } ] } ] }])";

class CheatUITest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(LoadScene(kMainObjects, "Main"));
  }
  // Gone by the end of the frame, as a level is when the next one loads.
  void Unload(Scene* s) {
    Engine::Get().Scenes().UnloadScene(s);
    Frames(1);
  }
};

TEST_F(CheatUITest, ToggleOpensAndClosesTheDebugButtons) {
  ASSERT_TRUE(LoadScene(kCheats, "Cheats"));
  CheatUI* cheats = Find<CheatUI>("Cheats");
  Button* toggle = Find<Button>("Cheats/toggleBtn");
  // Closed at start: nothing is added by accident.
  EXPECT_FALSE(cheats->IsOpen());
  EXPECT_FALSE(FindObject("Cheats/Buttons")->ActiveSelf());

  toggle->Press();
  ASSERT_TRUE(cheats->IsOpen());
  Find<Button>("Cheats/Buttons/addBtn")->Press();
  for (const char* c : {"Food", "Wood", "Iron"}) EXPECT_EQ(store->GetFloat(c), 1000.0f) << c;

  toggle->Press();
  EXPECT_FALSE(cheats->IsOpen());
  EXPECT_FALSE(FindObject("Cheats/Buttons")->ActiveInHierarchy());
  // The script cheat works whether the buttons show or not.
  EXPECT_EQ(Cheats::Run("add-currencies", {"5"}), "");
  // The button's 1000 plus the command's 5: both ways add to the same stored amount.
  EXPECT_EQ(store->GetFloat("Food"), 1005.0f);
}

// The level's panel with its toggle and the application's bare one, as the game has them.
constexpr const char* kPlayerFacing = R"([{ "name": "Cheats", "components": {
    "CheatUI": { "buttons": "@Cheats/Buttons", "panel": "@Cheats" } },
  "children": [ { "name": "toggleBtn" }, { "name": "Buttons" } ] }])";

TEST_F(CheatUITest, PanelShowsOnlyWhenAllowedAndTheScriptCheatWorksEitherWay) {
  for (bool allowed : {false, true}) {
    // Set before the scene loads, because the panel's visibility is checked straight after loading
    // with no frame between.
    CheatUI::PanelAllowed = allowed;
    Scene* level = LoadScene(kPlayerFacing, allowed ? "Shown" : "Hidden");
    ASSERT_TRUE(level);
    EXPECT_EQ(FindObject("Cheats")->ActiveSelf(), allowed) << allowed;
    // Allowing the panel does not open it: the buttons start closed in both rounds.
    EXPECT_FALSE(FindObject("Cheats/Buttons")->ActiveSelf()) << allowed;
    EXPECT_EQ(Cheats::Run("add-currencies", {"2"}), "") << allowed;
    Unload(level);
  }
  CheatUI::PanelAllowed = false;
  // Two rounds of 2 each, one with the panel hidden and one with it shown.
  EXPECT_EQ(store->GetFloat("Food"), 4.0f);
}

TEST_F(CheatUITest, TheScriptCheatStaysWhileAnyPanelIsLoaded) {
  // Two CheatUI objects share one command name. Unloading the level must not take the command from
  // the other, and it disappears only when the last of them goes.
  Scene* app = LoadScene(R"([{ "name": "Bare", "components": { "CheatUI": {} } }])", "App");
  Scene* level = LoadScene(kPlayerFacing, "Level");
  ASSERT_TRUE(app && level);
  // The level goes (a jump to another level) and the application's panel still serves.
  Unload(level);
  EXPECT_EQ(Cheats::Run("add-currencies", {"7"}), "");
  // Exactly 7 shows that the command added once.
  EXPECT_EQ(store->GetFloat("Wood"), 7.0f);
  Unload(app);
  EXPECT_FALSE(Cheats::Has("add-currencies"));
}

TEST_F(CheatUITest, ToggleWithoutButtonsDoesNothing) {
  ASSERT_TRUE(LoadScene(R"([{ "name": "Cheats", "components": { "CheatUI": {} } }])", "Cheats"));
  CheatUI* cheats = Find<CheatUI>("Cheats");
  // With no "buttons" set there is nothing to open, so the state has to stay closed instead of
  // flipping.
  cheats->Toggle();
  EXPECT_FALSE(cheats->IsOpen());
}

TEST_F(CheatUITest, CheatAddsToEveryCurrency) {
  ASSERT_TRUE(LoadScene(R"([{ "name": "Cheats", "components": { "CheatUI": {} } }])", "Cheats"));
  EXPECT_EQ(Cheats::Run("add-currencies", {"100"}), "");
  EXPECT_NE(Cheats::Run("add-currencies", {"lots"}), "");
  // Still 100 after the rejected "lots": an argument that is not a number reports an error and
  // adds nothing.
  for (const char* c : {"Food", "Wood", "Iron"}) EXPECT_EQ(store->GetFloat(c), 100.0f) << c;
}

}  // namespace
}  // namespace stk::test
