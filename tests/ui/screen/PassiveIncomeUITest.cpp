/*
 * Loads the away panel alone and checks that Init hides it, and that Show opens it again with the
 * given currency texts joined by single spaces, so two incomes stay on one line in the order they
 * were passed.
 */
#include "ui/screen/PassiveIncomeUI.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace stk::test {
namespace {

class PassiveIncomeUITest : public EngineTest {};

TEST_F(PassiveIncomeUITest, OfflineIncomeScreenJoinsTheCurrencyTextsOnOneLine) {
  LoadScene(
      R"([ { "name": "Away", "components": { "PassiveIncomeUI": { "income": "@Away/T#Text" } },
                   "children": [ { "name": "T", "components": { "Text": {} } } ] } ])");
  auto* away = Find<PassiveIncomeUI>("Away");
  away->Init();
  EXPECT_FALSE(FindObject("Away")->ActiveSelf());
  away->Show({"12 <sprite=0>", "3 <sprite=0>"});
  EXPECT_TRUE(FindObject("Away")->ActiveSelf());
  EXPECT_EQ(Find<Text>("Away/T")->text, "12 <sprite=0> 3 <sprite=0>");
}

}  // namespace
}  // namespace stk::test
