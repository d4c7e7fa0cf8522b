#include "ui/world/HealthUI.h"

#include "support/EngineFixture.h"

namespace stk::test {
namespace {

class HealthUITest : public EngineTest {
 protected:
  void Load(const std::string& extra = "") {
    LoadScene(R"([ { "name": "Bar", "components": { "HealthUI": {
        "fillImage": "@Bar/Fill#Image", "effectImage": "@Bar/Trail#Image",
        "textField": "@Bar/Text#Text")" +
              extra + R"( } },
      "children": [ { "name": "Fill", "components": { "Image": {} } },
                    { "name": "Trail", "components": { "Image": {} } },
                    { "name": "Text", "components": { "Text": {} } } ] } ])");
    bar = Find<HealthUI>("Bar");
    fill = Find<Image>("Bar/Fill");
    trail = Find<Image>("Bar/Trail");
  }
  HealthUI* bar = nullptr;
  Image* fill = nullptr;
  Image* trail = nullptr;
};

TEST_F(HealthUITest, TwoHitsTrailFromTheFirstTowardTheLowerAndHideAfterSettling) {
  Load();
  bar->Set(100, 100);
  EXPECT_EQ(Find<Text>("Bar/Text")->text, "100/100");
  bar->Set(80, 100);
  RunSeconds(0.2);
  bar->Set(50, 100);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
  RunSeconds(0.25);  // 0.45 s after the first hit: still holding
  EXPECT_FLOAT_EQ(trail->fillAmount, 1.0f);
  RunSeconds(0.55);  // halfway through the shrink toward the second hit's value
  EXPECT_NEAR(trail->fillAmount, 0.75f, 0.05f);
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(trail->fillAmount, 0.5f);
  EXPECT_TRUE(bar->Object()->ActiveSelf());
  RunSeconds(1.1);  // 2.5 s after the first hit
  EXPECT_FALSE(bar->Object()->ActiveSelf());
}

TEST_F(HealthUITest, HealingJumpsTheTrailAndANegativeHideKeepsTheBarShown) {
  Load(R"(, "hideAfter": -1, "isMaxFormat": false)");
  bar->Set(0, 100);
  bar->Set(100, 100);
  EXPECT_FLOAT_EQ(trail->fillAmount, 1.0f);
  EXPECT_EQ(Find<Text>("Bar/Text")->text, "100 HP");
  bar->Set(40, 100);
  RunSeconds(5);
  EXPECT_FLOAT_EQ(trail->fillAmount, 0.4f);
  EXPECT_TRUE(bar->Object()->ActiveSelf());
  EXPECT_FALSE(bar->effectCor.IsRunning());
}

// A bar set while its panel is still closed (the wall panel sets the section's health and
// then opens) has nothing on screen to trail from: its trail stands where the bar stands.
// It used to keep the last section's full trail over an empty bar.
TEST_F(HealthUITest, ABarSetWhileHiddenShowsNoTrailAboveIt) {
  LoadScene(R"([ { "name": "Panel", "active": false, "children": [
      { "name": "Bar", "components": { "HealthUI": {
          "fillImage": "@Panel/Bar/Fill#Image", "effectImage": "@Panel/Bar/Trail#Image",
          "hideAfter": -1 } },
        "children": [ { "name": "Fill", "components": { "Image": {} } },
                      { "name": "Trail", "components": { "Image": {} } } ] } ] } ])");
  auto* hidden = Find<HealthUI>("Panel/Bar");
  Image* hiddenTrail = Find<Image>("Panel/Bar/Trail");
  hidden->Set(100, 100);
  hidden->Set(0, 100);
  EXPECT_FLOAT_EQ(hiddenTrail->fillAmount, 0.0f);
  FindObject("Panel")->SetActive(true);
  RunSeconds(3);
  EXPECT_FLOAT_EQ(hiddenTrail->fillAmount, 0.0f);
}

// A bar without some of its widgets sets what it has: without a fill nothing but the text,
// without a trail the fill alone (no trail routine); a zero maximum shows an empty fill.
TEST_F(HealthUITest, MissingWidgetsAreSkipped) {
  LoadScene(R"([ { "name": "Bare", "components": { "HealthUI": {} } },
    { "name": "TextOnly", "components": { "HealthUI": { "textField": "@TextOnly/Text#Text" } },
      "children": [ { "name": "Text", "components": { "Text": {} } } ] },
    { "name": "NoTrail", "components": { "HealthUI": { "fillImage": "@NoTrail/Fill#Image" } },
      "children": [ { "name": "Fill", "components": { "Image": {} } } ] } ])");
  auto* bare = Find<HealthUI>("Bare");
  bare->Set(3, 0);
  EXPECT_TRUE(bare->Object()->ActiveSelf());
  EXPECT_FALSE(bare->effectCor.IsRunning());
  auto* textOnly = Find<HealthUI>("TextOnly");
  textOnly->Set(30, 100);
  EXPECT_EQ(Find<Text>("TextOnly/Text")->text, "30/100");
  EXPECT_FALSE(textOnly->effectCor.IsRunning());
  auto* noTrail = Find<HealthUI>("NoTrail");
  noTrail->Set(100, 100);
  noTrail->Set(25, 100);
  EXPECT_FLOAT_EQ(Find<Image>("NoTrail/Fill")->fillAmount, 0.25f);
  EXPECT_FALSE(noTrail->effectCor.IsRunning());
  noTrail->Set(5, 0);
  EXPECT_FLOAT_EQ(Find<Image>("NoTrail/Fill")->fillAmount, 0.0f);
  RunSeconds(3);
  EXPECT_TRUE(noTrail->Object()->ActiveSelf());  // only the trail's routine hides the bar
}

}  // namespace
}  // namespace stk::test
