#include "ui/screen/EndUI.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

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

}  // namespace
}  // namespace stk::test
