// The game loop with the level's own screen: taps refused while a panel covers the town, and
// the income for time away shown on its panel.
#include <functional>
#include <string>
#include <vector>

#include "gameloop/GameScript.h"
#include "level/LevelTestScene.h"
#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/MapUI.h"
#include "ui/screen/PassiveIncomeUI.h"

namespace stk::test {
namespace {

// ---- taps ----

constexpr const char* kTapObjects = R"(,
  { "name": "Rig", "components": { "FakeRig": {} } },
  { "name": "Cam", "position": [0, 0, -20],
    "components": { "Camera": { "isMain": true, "orthographic": true, "orthographicSize": 8 } } },
  { "name": "Map", "components": { "MapUI": {} } },
  { "name": "Production" }, { "name": "Overview" })";

// Fixture for taps and zoom: the level is loaded with a fake rig, a main camera and stand-alone
// map, production and overview objects. A test calls Load before it uses the game, as nothing is
// set up on construction.
class GameScriptTapTest : public LevelTest {
 protected:
  void Load() {
    LoadLevel(kTapObjects);
    rig = Find<FakeRig>("Rig");
    GameUI::Of(game)->MapUI = Find<MapUI>("Map");
    GameUI::Of(game)->ProductionUI = FindObject("Production");
    GameUI::Of(game)->AllBuildingsUI = FindObject("Overview");
    // Init runs after the three references are assigned, so that GameUI already holds its panels
    // when it is initialised.
    GameUI::Of(game)->Init();
    // Production and Overview are bare objects with no component that could hide them. CanTap
    // refuses while either is active, so they are switched off by hand to start from a clear
    // screen.
    FindObject("Production")->SetActive(false);
    FindObject("Overview")->SetActive(false);
    Frames(1);
  }
  FakeRig* rig = nullptr;
};

TEST_F(GameScriptTapTest, TapsAreRefusedWhileTheRigIsLockedOrAFullPanelIsOpen) {
  Load();
  EXPECT_TRUE(game->CanTap());
  struct Case {
    const char* what;
    std::function<void(bool)> set;
  };
  // Each case switches one blocker on and then off again, so a refusal can only come from the
  // blocker named in the message.
  std::vector<Case> cases = {
      {"rig locked", [&](bool on) { rig->locked = on; }},
      {"map open", [&](bool on) { FindObject("Map")->SetActive(on); }},
      {"production open", [&](bool on) { FindObject("Production")->SetActive(on); }},
      {"overview open", [&](bool on) { FindObject("Overview")->SetActive(on); }},
  };
  for (auto& c : cases) {
    c.set(true);
    EXPECT_FALSE(game->CanTap()) << c.what;
    // The farm stands under the centre of the screen, so this tap would open its panel if OnTap
    // did not refuse it too.
    game->OnTap(Camera::PixelSize() / 2.0f);
    EXPECT_EQ(panel->shown, nullptr) << c.what;
    c.set(false);
  }
  EXPECT_TRUE(game->CanTap());
}

TEST_F(GameScriptTapTest, TapOnABuildingOpensItsPanelUnlessItIsUnderFirstConstruction) {
  Load();
  game->OnTap(Camera::PixelSize() / 2.0f);  // the farm stands at the origin
  EXPECT_EQ(panel->shown, farm);
  EXPECT_EQ(rig->views, 1);

  // The result of the first tap is cleared, or the second check could not tell a refused tap from
  // a panel left open. TryStageUp then starts the farm's first construction, and the view count
  // has to stay at 1.
  panel->shown = nullptr;
  C(CurrencyType::Wood).SetValue(30);
  ASSERT_TRUE(farm->TryStageUp());
  game->OnTap(Camera::PixelSize() / 2.0f);
  EXPECT_EQ(panel->shown, nullptr);
  EXPECT_EQ(rig->views, 1);
}

TEST_F(GameScriptTapTest, ZoomDisablersAreForcedOrFollowTheCameraZoom) {
  // The camera in kTapObjects has an orthographic size of 8. Near's value of 5 lies below that
  // zoom and Far's 8 lies exactly on the bound.
  LoadLevel(std::string(kTapObjects) + R"(,
    { "name": "Near", "components": { "FakeZoomDisabler": { "zoomValue": 5 } } },
    { "name": "Far", "components": { "FakeZoomDisabler": { "zoomValue": 8 } } })");
  auto* nearD = Find<FakeZoomDisabler>("Near");
  auto* farD = Find<FakeZoomDisabler>("Far");
  ASSERT_EQ(game->ZoomDisablers.size(), 2u);
  // Forcing ignores the zoom: Near is shown here although the camera is already past its value.
  game->ZoomDisablersSetActive(true);
  EXPECT_TRUE(nearD->active && farD->active);
  game->ZoomDisablersUpdate();  // zoom 8: shown up to and including its value
  EXPECT_FALSE(nearD->active);
  EXPECT_TRUE(farD->active);
  game->ZoomDisablersSetActive(false);
  EXPECT_FALSE(farD->active);
}

// ---- offline income ----

class OfflineIncomeStartTest : public LevelTest {
 protected:
  // The farm at stage 1 (0.5 a visit every 10 s) with `workers` stored workers.
  void LoadAway(double secondsAway, int workers) {
    // The save is written before LoadLevel because the level takes its stages, workers and last
    // visit from the store as it starts.
    store->SetInt("1_farm_stage", 1);
    store->SetInt("1_farm_citizens", workers);
    store->SetString("LV_1", Now().AddSeconds(-secondsAway).ToString("MM/dd/yyyy HH:mm:ss"));
    LoadLevel(R"(, { "name": "Away", "active": true, "components": {
        "PassiveIncomeUI": { "income": "@Away/Text#Text" } },
        "children": [ { "name": "Text", "components": { "Text": {} } } ] })");
    // The panel is assigned and initialised before the frames run. Init hides it although the
    // scene starts it active, so a test that finds it active knows that income was shown.
    GameUI::Of(game)->PassiveIncomeUI = Find<PassiveIncomeUI>("Away");
    GameUI::Of(game)->PassiveIncomeUI->Init();
    Frames(3);
  }
};

TEST_F(OfflineIncomeStartTest, ThirtyMinutesAwayPayTheFormulaAndReportIt) {
  // 1820 seconds hold 30 whole minutes, and the 20 left over are dropped; counted as a fraction
  // they would raise the pay from 90 to 91.
  LoadAway(30 * 60 + 20, 2);
  EXPECT_TRUE(Log::Contains("Minutes from last play: 30"));
  // 0.5 x (60/10 x 30 x 0.5 x 2)
  EXPECT_EQ(C(CurrencyType::Wood).Value(), 90.0f);
  EXPECT_TRUE(Active("Away"));
  EXPECT_EQ(Find<Text>("Away/Text")->text, "90 <sprite=0>");
}

TEST_F(OfflineIncomeStartTest, AwayLessThanAMinutePaysNothing) {
  // One second short of a whole minute: even with two workers there is no pay, no panel and no log
  // line.
  LoadAway(59, 2);
  EXPECT_EQ(C(CurrencyType::Wood).Value(), 0.0f);
  EXPECT_FALSE(Active("Away"));
  EXPECT_EQ(Log::Count("Minutes from last play: 0"), 0);
}

TEST_F(OfflineIncomeStartTest, ThreeDaysAwayPayAsOneDay) {
  LoadAway(3 * 86400, 1);
  // The log keeps the real 3 x 1440 = 4320 minutes, while the pay is worked out from 1440: 0.5 x
  // (6 x 1440 x 0.5 x 1) = 2160.
  EXPECT_TRUE(Log::Contains("Minutes from last play: 4320"));
  EXPECT_EQ(C(CurrencyType::Wood).Value(), 0.5f * (6.0f * 1440.0f * 0.5f * 1.0f));
}

TEST_F(OfflineIncomeStartTest, FirstStartStoresTheVisitAndPaysNothing) {
  LoadLevel();
  Frames(2);
  auto stored = store->GetString("LV_1");
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, "01/01/2026 00:00:00");
  EXPECT_EQ(C(CurrencyType::Wood).Value(), 0.0f);
}

TEST_F(OfflineIncomeStartTest, UnreadableVisitPaysNothingAndIsRewritten) {
  store->SetInt("1_farm_stage", 1);
  store->SetInt("1_farm_citizens", 2);
  // This date has another field order and no seconds, so it doesn't match the format that LoadAway
  // writes. The farm has workers, so a pay of 0 comes from the failed reading and not from an idle
  // town.
  store->SetString("LV_1", "2025-12-31 23:00");
  LoadLevel();
  Frames(3);
  EXPECT_EQ(C(CurrencyType::Wood).Value(), 0.0f);
  EXPECT_GE(Log::ErrorCount(), 1);
  EXPECT_EQ(store->GetString("LV_1").value().substr(0, 10), "01/01/2026");
}

TEST_F(OfflineIncomeStartTest, VisitIsRefreshedEvery29SecondsOfGameTime) {
  LoadLevel();
  Frames(2);
  // Thirty seconds pass the 29 second interval once. The stamp reads 29 and not 30, which shows
  // that it is written at the interval and not on every frame.
  RunSeconds(30);
  EXPECT_EQ(*store->GetString("LV_1"), "01/01/2026 00:00:29");
}

}  // namespace
}  // namespace stk::test
