/*
 * Checks how prices are compared with balances, written as coloured text, refused with a warning
 * and paid. A test sets balances through C(), builds a price from pairs of currency and cost with
 * Price(), then calls Check, GetAllCosts or Spend on it. The price finds its balances in the
 * loaded main scene, so a payment shows both in C() and in the store. The last test replaces that
 * scene with currencies read from its own data.
 */
#include <gtest/gtest.h>

#include "core/AppTestScene.h"
#include "core/MainScript.h"
#include "economy/Economic.h"
#include "economy/GroupPrice.h"
#include "platform/ui/Text.h"

namespace stk::test {
namespace {

class PriceTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with the
    // pointers below unset.
    ASSERT_TRUE(LoadScene(kMainObjects, "Main"));
    economic = Find<Economic>("Main");
    allert = FindObject("Canvas/Allert");
  }
  // Get returns null for an id outside the table, so C() takes known currencies only.
  Currency& C(CurrencyType t) { return *economic->Get(t); }
  // Lines keep the order given, which decides the order of the texts and which short currency is
  // warned about.
  static GroupPrice Price(std::vector<std::pair<CurrencyType, int>> lines) {
    GroupPrice p;
    for (auto [t, cost] : lines) p.Data.push_back({t, cost});
    return p;
  }

  Economic* economic = nullptr;
  SceneObject* allert = nullptr;  // the alert box of the application's screen
};

TEST_F(PriceTest, EqualBalanceIsEnoughHalfBelowIsNot) {
  C(CurrencyType::Wood).SetValue(30);
  EXPECT_TRUE(C(CurrencyType::Wood).CheckEnough(30, true));
  C(CurrencyType::Wood).SetValue(29.5f);
  // The false asks for no warning, which is why none is counted although 29.5 is short of 30.
  EXPECT_FALSE(C(CurrencyType::Wood).CheckEnough(30, false));
  EXPECT_EQ(haptics->Warnings(), 0);
}

TEST_F(PriceTest, PriceTextsShowBalanceSlashCostColouredByAffordability) {
  C(CurrencyType::Wood).SetValue(12);
  C(CurrencyType::Food).SetValue(40.5f);
  C(CurrencyType::Iron).SetValue(9.75f);
  // Balances read in whole units (as the counters show them); the colour still compares the
  // balance itself, which for a whole price comes to the same.
  GroupPrice p = Price({{CurrencyType::Wood, 30},
                        {CurrencyType::Food, 40},
                        {CurrencyType::Iron, 10},
                        {CurrencyType::Iron, 0}});
  // 40.5 is written as 40 and covers 40, so it is white; 9.75 is written as 9 and falls short of
  // 10, so it is red. A zero line among paid ones keeps its own text instead of reading FREE.
  EXPECT_EQ(p.GetAllCosts(), (std::vector<std::string>{"<color=#FF0000>12/30 <sprite=0></color>",
                                                       "<color=#FFFFFF>40/40 <sprite=0></color>",
                                                       "<color=#FF0000>9/10 <sprite=0></color>",
                                                       "<color=#FFFFFF>9/0 <sprite=0></color>"}));
  // Six significant digits would turn this number into 1.23457e+06; it has to be written out in
  // full.
  EXPECT_EQ(C(CurrencyType::Food).GetString(1234567), "1234567 <sprite=0>");
  EXPECT_EQ(C(CurrencyType::Food).GetString(0.1f), "0.1 <sprite=0>");
}

TEST_F(PriceTest, FreePricesPassAndStillWriteEachBalance) {
  for (const GroupPrice& p :
       {Price({}), Price({{CurrencyType::Food, 0}, {CurrencyType::Iron, 0}})}) {
    EXPECT_EQ(p.GetAllCosts(), std::vector<std::string>{"FREE"});
    EXPECT_TRUE(p.Check(true));
  }
  int changes = 0;
  C(CurrencyType::Iron).Data.OnChange.AddListener([&](float) { ++changes; });
  // Loading has already written to the store, so the test compares counts before and after.
  int writes = store->WriteCount();
  Price({{CurrencyType::Food, 0}, {CurrencyType::Iron, 0}}).Spend();
  EXPECT_EQ(store->WriteCount() - writes, 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(C(CurrencyType::Iron).Value(), 0.0f);
}

TEST_F(PriceTest, ShortPriceWarnsOnceAboutTheFirstShortCurrency) {
  GroupPrice p = Price({{CurrencyType::Food, 10}, {CurrencyType::Wood, 20}});
  EXPECT_FALSE(p.Check(true));
  EXPECT_EQ(haptics->Warnings(), 1);
  // Both lines are short, but the alert names Food, the first one listed.
  EXPECT_EQ(Find<Text>("Canvas/Allert/Text")->text, "NOT ENOUGH\nFood");
  EXPECT_TRUE(allert->ActiveSelf());
  RunSeconds(2.1);
  EXPECT_FALSE(allert->ActiveSelf());
}

TEST_F(PriceTest, SpendTakesEveryLineAndStoresIt) {
  C(CurrencyType::Food).SetValue(15);
  C(CurrencyType::Wood).SetValue(25);
  GroupPrice p = Price({{CurrencyType::Food, 10}, {CurrencyType::Wood, 20}});
  ASSERT_TRUE(p.Check(true));
  p.Spend();
  EXPECT_EQ(store->GetFloat("Food"), 5.0f);
  EXPECT_EQ(store->GetFloat("Wood"), 5.0f);
  C(CurrencyType::Iron).Add(7);
  EXPECT_EQ(store->GetFloat("Iron"), 7.0f);
}

TEST_F(PriceTest, IdsOutsideTheTableAreRefused) {
  EXPECT_EQ(economic->Get(3), nullptr);
  EXPECT_EQ(economic->Get(-1), nullptr);
  // One error for each refused Get. The count is taken before the bad price line is tried.
  EXPECT_EQ(Log::ErrorCount(), 2);
  GroupPriceData bad{static_cast<CurrencyType>(5), 1};
  EXPECT_FALSE(bad.Check(true));
  EXPECT_EQ(bad.ToString(), "");
  bad.Spend();
  EXPECT_EQ(haptics->Warnings(), 0);
}

TEST_F(PriceTest, CurrencyRecordsReadFromSceneData) {
  // The pointers set in SetUp belong to the scene dropped here, so the rest of the test uses e
  // instead.
  Engine::Get().Scenes().Clear();
  auto* s = LoadScene(R"([{ "name": "E", "components": { "Economic": { "Currencies": [
      { "Name": "Food", "Format": "{0} food", "enoughColor": "#00ff00" } ] } } }])");
  ASSERT_TRUE(s);
  Economic* e = Find<Economic>("E");
  e->Init();
  // The zero balance equals the zero cost, so the enough colour applies, written back in capitals,
  // and the balance and cost together take the place of {0}.
  EXPECT_EQ(e->Get(0)->GetPriceString(0), "<color=#00FF00>0/0 food</color>");
  EXPECT_TRUE(store->HasKey("Food"));
}

}  // namespace
}  // namespace stk::test
