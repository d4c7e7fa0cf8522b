/*
 * Feeds WaveUI a time left and an interval through Set and checks the short text, the fill, the
 * marker's place and the option to stay hidden until the first time arrives.
 */
#include "ui/screen/WaveUI.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace stk::test {
namespace {

class WaveUITest : public EngineTest {};

TEST_F(WaveUITest, ShowsCompactTimeLeftFillAndAMarkerBetweenItsEnds) {
  LoadScene(R"([ { "name": "Wave", "components": { "WaveUI": {
      "targetTransform": "@Wave/Marker", "startPoint": "@Wave/Start", "endPoint": "@Wave/End",
      "fill": "@Wave/Fill#Image", "text": "@Wave/Text#Text" } },
    "children": [ { "name": "Marker" }, { "name": "Start", "position": [0, 0, 0] },
                  { "name": "End", "position": [100, 0, 0] },
                  { "name": "Fill", "components": { "Image": {} } },
                  { "name": "Text", "components": { "Text": {} } } ] } ])");
  auto* wave = Find<WaveUI>("Wave");
  auto* text = Find<Text>("Wave/Text");
  struct Case {
    float current;
    const char* shown;
  };
  // Above 60 the text shows whole minutes plus one: 61 gives 1 + 1 = 2. At 60 and below it shows
  // whole seconds with the fraction cut, so 0.9 reads "0s".
  for (Case c : {Case{61, "2m"}, Case{60, "60s"}, Case{0.9f, "0s"}}) {
    wave->Set(c.current, 120);
    EXPECT_EQ(text->text, c.shown) << c.current;
  }
  wave->Set(30, 120);
  // The fill is the share already passed, 1 - 30 / 120 = 0.75, and the marker stands at the same
  // share of the way from 0 to 100.
  EXPECT_FLOAT_EQ(Find<Image>("Wave/Fill")->fillAmount, 0.75f);
  EXPECT_FLOAT_EQ(FindObject("Wave/Marker")->GetTransform().Position().x, 75.0f);
  wave->Set(200, 120);  // more left than the interval: empty, marker at the start
  EXPECT_FLOAT_EQ(Find<Image>("Wave/Fill")->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(FindObject("Wave/Marker")->GetTransform().Position().x, 0.0f);
}

TEST_F(WaveUITest, HiddenUntilTheClockFirstGivesItATime) {
  LoadScene(R"([ { "name": "Wave", "components": { "WaveUI": {
      "text": "@Wave/Text#Text", "hideUntilSet": true } },
    "children": [ { "name": "Text", "components": { "Text": {} } } ] },
    { "name": "Plain", "components": { "WaveUI": {} } } ])");
  // No empty bar without a number before the wave clock runs (the opening flight).
  EXPECT_FALSE(FindObject("Wave")->ActiveSelf());
  // Without hideUntilSet the bar shows from the start.
  EXPECT_TRUE(FindObject("Plain")->ActiveSelf());
  Find<WaveUI>("Wave")->Set(1800, 1800);
  EXPECT_TRUE(FindObject("Wave")->ActiveSelf());
  // An exact 30 minutes also gets the extra one, hence 31.
  EXPECT_EQ(Find<Text>("Wave/Text")->text, "31m");
}

}  // namespace
}  // namespace stk::test
