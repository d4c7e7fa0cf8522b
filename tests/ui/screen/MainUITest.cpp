/*
 * Exercises the main screen's shared parts: the alert, the floating texts and the currency
 * counters. The fixture loads the main objects once per test, and the time-based tests advance the
 * clock in steps chosen around the moment an item should vanish. The counter tests load a further
 * scene on top and change balances through the economy, expecting the text to follow without any
 * call on the counter itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/AppTestScene.h"
#include "core/MainScript.h"
#include "economy/Economic.h"
#include "platform/core/StateDump.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "ui/screen/AllertUI.h"
#include "ui/screen/CurrencyUI.h"
#include "ui/screen/FloatTextUI.h"
#include "ui/screen/MainUI.h"

namespace stk::test {
namespace {

class MainUITest : public AppTest {
 protected:
  // The base set-up comes first, since the scene is loaded into the engine it prepares. A failed
  // ASSERT here keeps the test body from running with null pointers.
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(LoadScene(kMainObjects, "Main"));
    allert = Find<AllertUI>("Canvas/Allert");
    floats = Find<FloatTextUI>("Canvas/Floats");
  }
  Economic& Eco() { return *Economic::Of(MainScript::Instance); }

  AllertUI* allert = nullptr;
  FloatTextUI* floats = nullptr;
};

TEST_F(MainUITest, MainUITakesItsCanvasAndHidesTheAlert) {
  EXPECT_NE(MainScript::Instance->MainUI->ScreenCanvas(), nullptr);
  EXPECT_FALSE(allert->Object()->ActiveSelf());
}

TEST_F(MainUITest, SecondAlertReplacesTheFirstAtOnce) {
  allert->Show("first", {100, 100}, 2);
  // The first alert has 0.5 s left when the second replaces it. If its timer lived on, it would
  // hide the second one early; the check 1.0 s later would then fail. A further 1.1 s passes the
  // second one's own 2 s.
  RunSeconds(1.5);
  allert->Show("second", {300, 200}, 2);
  EXPECT_EQ(allert->ShownText(), "second");
  glm::vec3 at = allert->GetTransform().Position();
  EXPECT_NEAR(at.x, 300, 0.01);
  EXPECT_NEAR(at.y, 200, 0.01);
  RunSeconds(1.0);  // past the end of the first one's time
  EXPECT_TRUE(allert->Object()->ActiveSelf());
  RunSeconds(1.1);
  EXPECT_FALSE(allert->Object()->ActiveSelf());
  EXPECT_FALSE(allert->IsShowing());
}

TEST_F(MainUITest, HideStopsTheAlert) {
  allert->Show("x", {0, 0}, 2);
  allert->Hide();
  EXPECT_FALSE(allert->Object()->ActiveSelf());
  EXPECT_FALSE(allert->IsShowing());
}

TEST_F(MainUITest, FloatingTextsPoolGrowsOnceAndKeepsTheCopy) {
  EXPECT_EQ(floats->PoolSize(), 5u);
  EXPECT_EQ(floats->FreeCount(), 5u);
  for (int i = 0; i < 6; ++i) {
    floats->Show("+" + std::to_string(i), {100, 100});
    // The six texts start within half a second, before the first has finished, so the sixth finds
    // none of the five free and the pool has to make a copy.
    RunSeconds(0.1);
  }
  EXPECT_EQ(floats->PoolSize(), 6u);
  // Long enough for all six to end. The copy goes back to the pool as a free entry, so the next
  // text needs no new one.
  RunSeconds(1.5);
  EXPECT_EQ(floats->FreeCount(), 6u);
  floats->Show("+again", {10, 10});
  EXPECT_EQ(floats->PoolSize(), 6u);
}

TEST_F(MainUITest, FloatingTextRisesItsHeightThenHides) {
  floats->Show("+5", {200, 100});
  std::vector<Text*> shown;
  // The pool holds five texts but one is expected here, as the search passes over inactive
  // objects.
  for (Text* t : FindObject("Canvas/Floats")->GetComponentsInChildren<Text>()) shown.push_back(t);
  ASSERT_EQ(shown.size(), 1u);
  Text* t = shown.front();
  EXPECT_EQ(t->text, "+5");
  RunSeconds(0.5);
  // The rise is measured in canvas units and Position in pixels, so both the 50 units and the
  // tolerance are multiplied by the scale.
  float scale = MainScript::Instance->MainUI->ScreenCanvas()->ScaleFactor();
  EXPECT_NEAR(t->GetTransform().Position().y, 100 + 50 * scale, 3 * scale);
  RunSeconds(0.6);
  EXPECT_FALSE(t->Object()->ActiveSelf());
}

TEST_F(MainUITest, CurrencyCounterFollowsItsBalanceWhileActive) {
  auto* s = LoadScene(R"([{ "name": "Hud", "children": [
      { "name": "Wood", "components": { "CurrencyUI": { "currencyType": "Wood",
          "moneyText": "@Hud/Wood/Text#Text" } },
        "children": [ { "name": "Text", "components": { "Text": {} } } ] } ] }])",
                      "Hud");
  ASSERT_TRUE(s);
  Text* text = Find<Text>("Hud/Wood/Text");
  EXPECT_EQ(text->text, "0 <sprite=0>");
  // A fraction left by a wall repair shows as the whole units the balance holds.
  Eco().Get(CurrencyType::Wood)->SetValue(12.75f);
  EXPECT_EQ(text->text, "12 <sprite=0>");
  // An inactive counter keeps its old text while the balance changes, so it has to read the
  // balance again when it is switched on.
  FindObject("Hud/Wood")->SetActive(false);
  Eco().Get(CurrencyType::Wood)->SetValue(40);
  EXPECT_EQ(text->text, "12 <sprite=0>");
  FindObject("Hud/Wood")->SetActive(true);
  EXPECT_EQ(text->text, "40 <sprite=0>");
}

TEST_F(MainUITest, CurrencyPillWidensWithItsNumberAndNarrowsBackToItsLeast) {
  Engine::Get().SetService<Renderer>(std::make_shared<HeadlessRenderer>());
  ASSERT_TRUE(LoadScene(R"([{ "name": "Pill", "components": { "RectTransform": {
        "sizeDelta": [120, 52] },
      "CurrencyUI": { "currencyType": "Iron", "moneyText": "@Pill/Text#Text",
                      "minWidth": 120, "padding": 32 } },
      "children": [ { "name": "Text", "components": { "RectTransform": {},
          "Text": { "fontSize": 28, "bold": true } } } ] }])",
                        "Hud"));
  auto* pill = Find<RectTransform>("Pill");
  EXPECT_EQ(pill->sizeDelta, glm::vec2(120, 52));  // a short balance keeps the least width
  // Ten digits make the text wider than 88, which is the least width of 120 less the padding of
  // 32, so the pill must grow.
  Eco().Get(CurrencyType::Iron)->SetValue(2147483647.0f);
  const glm::vec2 text = *TextMetrics::Size(*Find<Text>("Pill/Text"));
  EXPECT_GT(text.x, 120 - 32);
  EXPECT_GE(pill->sizeDelta.x, text.x + 32);
  // The bound of one unit above text plus padding leaves room for rounding up to a whole width,
  // but for no more.
  EXPECT_LT(pill->sizeDelta.x, text.x + 33);
  EXPECT_EQ(pill->sizeDelta.y, 52);
  Eco().Get(CurrencyType::Iron)->SetValue(3);
  EXPECT_EQ(pill->sizeDelta.x, 120);
}

}  // namespace
}  // namespace stk::test
