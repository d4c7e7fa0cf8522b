#include <gtest/gtest.h>

#include "core/AppTestScene.h"
#include "core/MainScript.h"
#include "economy/Economic.h"
#include "platform/core/StateDump.h"
#include "platform/ui/Button.h"
#include "debug/CheatUI.h"

namespace stk::test {
namespace {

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
  EXPECT_EQ(store->GetFloat("Food"), 1005.0f);
}

TEST_F(CheatUITest, ToggleWithoutButtonsDoesNothing) {
  ASSERT_TRUE(LoadScene(R"([{ "name": "Cheats", "components": { "CheatUI": {} } }])", "Cheats"));
  CheatUI* cheats = Find<CheatUI>("Cheats");
  cheats->Toggle();
  EXPECT_FALSE(cheats->IsOpen());
}

TEST_F(CheatUITest, CheatAddsToEveryCurrency) {
  ASSERT_TRUE(LoadScene(R"([{ "name": "Cheats", "components": { "CheatUI": {} } }])", "Cheats"));
  EXPECT_EQ(Cheats::Run("add-currencies", {"100"}), "");
  EXPECT_NE(Cheats::Run("add-currencies", {"lots"}), "");
  for (const char* c : {"Food", "Wood", "Iron"}) EXPECT_EQ(store->GetFloat(c), 100.0f) << c;
}

}  // namespace
}  // namespace stk::test
