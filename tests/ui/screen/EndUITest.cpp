#include "ui/screen/EndUI.h"

#include <algorithm>

#include "level/LevelTestScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/screen/FloatTextUI.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/PassiveIncomeUI.h"

namespace stk::test {
namespace {

class EndUITest : public EngineTest {};

TEST_F(EndUITest, EndScreenShowsTheRewardAndTheObjectsOfItsOutcome) {
  LoadScene(R"([ { "name": "End", "active": false,
      "components": { "EndUI": { "winObjects": ["@End/Win"], "loseObjects": ["@End/Lose"],
                                 "moneyRewardText": "@End/Reward#Text" } },
      "children": [ { "name": "Win" }, { "name": "Lose" },
                    { "name": "Reward", "components": { "Text": {} } } ] } ])");
  auto* end = Find<EndUI>("End");
  for (bool win : {true, false}) {
    end->Show(win);
    EXPECT_TRUE(FindObject("End")->ActiveSelf());
    EXPECT_EQ(Find<Text>("End/Reward")->text, "66 <sprite=0>");
    EXPECT_EQ(FindObject("End/Win")->ActiveSelf(), win);
    EXPECT_EQ(FindObject("End/Lose")->ActiveSelf(), !win);
    end->Hide();
    EXPECT_FALSE(FindObject("End")->ActiveSelf());
  }
}

// The small test level with an end screen and an offline-income screen on its GameUI.
class LevelEndTest : public LevelTest {
 protected:
  void LoadEnd() {
    std::string level = LevelObjects(R"(,
      { "name": "End", "active": false,
        "components": { "RectTransform": {}, "EndUI": {
          "winObjects": ["@End/Win"], "loseObjects": ["@End/Lose"],
          "moneyRewardText": "@End/Reward#Text",
          "rewardObjects": ["@End/Reward"], "paidObjects": ["@End/Paid"] } },
        "children": [ { "name": "Win" }, { "name": "Lose" }, { "name": "Paid" },
                      { "name": "Reward", "components": { "RectTransform": {}, "Text": {} } } ] },
      { "name": "Away", "components": { "PassiveIncomeUI": { "income": "@Away/Text#Text" } },
        "children": [ { "name": "Text", "components": { "Text": {} } } ] })");
    std::string from = R"("BuildingUI": "@UI/Panel",)";
    level.replace(level.find(from), from.size(),
                  from + R"( "EndUI": "@End#EndUI", "PassiveIncomeUI": "@Away#PassiveIncomeUI",)");
    ASSERT_TRUE(LoadScene(level, "Level_Test"));
    game = Find<GameScript>("Game");
    end = Find<EndUI>("End");
    floats = Find<FloatTextUI>("Canvas/Floats");
  }
  void Restart() {
    Engine::Get().Scenes().UnloadScene(scene_);
    Frames(1);
    LoadEnd();
    Frames(3);
  }
  float Food() { return C(CurrencyType::Food).Value(); }
  bool Open() { return Active("End"); }
  // Rising texts now on screen.
  std::vector<std::string> Rising() {
    std::vector<std::string> shown;
    for (Text* t : FindObject("Canvas/Floats")->GetComponentsInChildren<Text>(false)) {
      shown.push_back(t->text);
    }
    std::sort(shown.begin(), shown.end());
    return shown;
  }

  EndUI* end = nullptr;
  FloatTextUI* floats = nullptr;
};

TEST_F(LevelEndTest, RewardIsPaidOnceWhenTheScreenClosesAndNeverAgain) {
  LoadEnd();
  Frames(2);
  game->EndGame(true);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Active("End/Win"));
  EXPECT_TRUE(Active("End/Reward"));
  EXPECT_FALSE(Active("End/Paid"));
  EXPECT_EQ(Food(), 0.0f);  // shown, not paid yet
  EXPECT_EQ(store->GetInt("END_1"), 1);

  end->Close();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Food(), 66.0f);
  EXPECT_EQ(store->GetInt("END_1"), 3);
  EXPECT_EQ(Rising(), std::vector<std::string>{"+66 <sprite=0>"});

  end->Close();  // a second press on a closed screen
  EXPECT_EQ(Food(), 66.0f);

  // The level ends again: the screen says the reward was collected and pays nothing.
  game->EndGame(true);
  EXPECT_TRUE(Open());
  EXPECT_FALSE(Active("End/Reward"));
  EXPECT_TRUE(Active("End/Paid"));
  end->Close();
  EXPECT_EQ(Food(), 66.0f);

  Restart();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Food(), 66.0f);
  EXPECT_EQ(store->GetInt("END_1"), 3);
}

// A run that stops with the end screen open keeps the reward owed: the next start shows
// the screen again, with its outcome, and closing it pays once.
TEST_F(LevelEndTest, RewardOwedWhenTheRunStoppedIsShownAgainAtTheNextStart) {
  LoadEnd();
  Frames(2);
  game->EndGame(false);
  Restart();
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Active("End/Lose"));
  EXPECT_FALSE(Active("End/Win"));
  EXPECT_TRUE(Active("End/Reward"));
  EXPECT_EQ(Food(), 0.0f);
  end->Close();
  EXPECT_EQ(Food(), 66.0f);
  Restart();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Food(), 66.0f);
}

TEST_F(LevelEndTest, StoredEndStatesOutsideTheKnownOnesPayNothing) {
  store->SetInt("END_1", 9);  // an edited save: kept to "paid"
  LoadEnd();
  Frames(2);
  EXPECT_FALSE(Open());
  game->EndGame(true);
  end->Close();
  EXPECT_EQ(Food(), 0.0f);
}

// Nothing rises over the end screen or the offline-income screen while one is open: texts
// rising when it opens are put away, and texts come back once every screen has closed.
TEST_F(LevelEndTest, RisingTextsWaitWhileAScreenThatMustStayReadableIsOpen) {
  LoadEnd();
  Frames(2);
  auto* away = Find<PassiveIncomeUI>("Away");
  EXPECT_FALSE(floats->Held());  // the offline-income screen starts hidden
  floats->Show("+1", {10, 10});
  game->EndGame(true);
  EXPECT_TRUE(Rising().empty());
  away->Show({"5 <sprite=1>"});
  floats->Show("+2", {10, 10});
  EXPECT_TRUE(Rising().empty());
  away->Hide();
  floats->Show("+3", {10, 10});
  EXPECT_TRUE(Rising().empty());  // the end screen is still open
  end->Close();
  floats->Show("+4", {10, 10});
  EXPECT_EQ(Rising(), (std::vector<std::string>{"+4", "+66 <sprite=0>"}));
  RunSeconds(1.2);
  EXPECT_TRUE(Rising().empty());
  EXPECT_EQ(floats->FreeCount(), floats->PoolSize());
}

}  // namespace
}  // namespace stk::test
