#include "gameloop/GameScript.h"

#include "buildings/LevelTestScene.h"
#include "core/SaveData.h"
#include "platform/camera/Camera.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/media/TimelinePlayer.h"
#include "platform/ui/Text.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/MapUI.h"
#include "ui/screen/PassiveIncomeUI.h"

namespace stk::test {
namespace {

class GameScriptTest : public LevelTest {};

TEST_F(GameScriptTest, CreationKeysTheWaveAndInitialisesTheScreenHidden) {
  LoadLevel();
  EXPECT_EQ(GameScript::Instance, game);
  EXPECT_EQ(store->GetFloat("TTLW_1"), 1800.0f);
  EXPECT_EQ(panel->inits, 1);
  EXPECT_FALSE(Active("UI/Zombies"));
  Frames(1);
  EXPECT_TRUE(Log::Contains("Start: 1"));
  EXPECT_TRUE(game->IsPlaying);  // no cut-scene in this level
  EXPECT_TRUE(SaveData::Instance->TimelineEnd.Value());
}

// Quitting the application with a level open reports the level's end with the time played.
TEST_F(GameScriptTest, ApplicationExitReportsTheLevelEnd) {
  LoadLevel();
  Frames(1);
  RunSeconds(4);
  auto finishes = [&] {
    int n = 0;
    for (const std::string& line : outbox->Lines()) {
      n += line.find("\"level_finish\"") != std::string::npos;
    }
    return n;
  };
  ASSERT_EQ(finishes(), 0);
  Engine::Get().ApplicationQuit();
  EXPECT_EQ(finishes(), 1);
  bool timed = false;
  for (const std::string& line : outbox->Lines()) {
    timed |= line.find("\"level_finish\"") != std::string::npos && line.find("\"time\":4") != std::string::npos;
  }
  EXPECT_TRUE(timed);
}

TEST_F(GameScriptTest, CutSceneHoldsPlayOnTheFirstRunOnly) {
  for (bool firstRun : {true, false}) {
    store->SetInt("TimelineEnd", firstRun ? 0 : 1);
    SaveData::Instance->TimelineEnd.Init("TimelineEnd");
    LoadLevel(R"(, { "name": "Opening", "components": { "TimelinePlayer": { "duration": 3 } } })");
    game->openTimeline = Find<TimelinePlayer>("Opening");
    Frames(1);
    if (firstRun) {
      EXPECT_FALSE(game->IsPlaying);
      EXPECT_NE(game->Timeline(), nullptr);
      RunSeconds(3.1);
    }
    EXPECT_TRUE(game->IsPlaying) << firstRun;
    EXPECT_EQ(game->Timeline(), nullptr);
    EXPECT_TRUE(SaveData::Instance->TimelineEnd.Value());
    Engine::Get().Scenes().UnloadScene(scene_);
    Frames(1);
  }
}

TEST_F(GameScriptTest, DayCycleWalksItsDayTimesAndCountsDays) {
  LoadLevel();
  game->dayTimes[1].OnBegin.AddListener([] { Journal().push_back("night"); });
  Frames(1);
  EXPECT_EQ(game->DayIndex(), 0);
  EXPECT_TRUE(Active("Sun"));
  EXPECT_FALSE(Active("Moon"));
  RunSeconds(10.1);
  EXPECT_EQ(game->DayIndex(), 1);
  EXPECT_FALSE(Active("Sun"));
  EXPECT_TRUE(Active("Moon"));
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "night"), 1);
  RunSeconds(5.1);
  EXPECT_EQ(game->DayIndex(), 0);
  EXPECT_EQ(game->Days(), 1);
  EXPECT_LT(game->DayTime(), 0.5f);
  EXPECT_TRUE(Active("Sun"));

  auto day = StateDump::Build()["day"];
  EXPECT_EQ(day["name"], "Morning");
  EXPECT_EQ(day["days"], 1);
  EXPECT_EQ(day["durations"], (nlohmann::ordered_json{10, 5}));
}

TEST_F(GameScriptTest, ZeroLengthDayTimeBeginsAndPassesWithinTheFrame) {
  LoadLevel();
  game->dayTimes[1].Duration = 0;
  game->dayTimes[1].OnBegin.AddListener([] { Journal().push_back("night"); });
  Frames(1);
  RunSeconds(10.1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "night"), 1);
  EXPECT_EQ(game->DayIndex(), 0);
  EXPECT_EQ(game->Days(), 1);
}

TEST_F(GameScriptTest, ActiveZombiesHoldTheDayAndShowTheAlert) {
  LoadLevel();
  auto* enemies = Find<FakeEnemies>("Enemies");
  Frames(1);
  RunSeconds(1);
  float day = game->DayTime();
  enemies->active = 1;
  RunSeconds(3);
  EXPECT_TRUE(Active("UI/Zombies"));
  EXPECT_FLOAT_EQ(game->DayTime(), day);
  enemies->active = 0;
  Frames(2);
  EXPECT_FALSE(Active("UI/Zombies"));
  EXPECT_GT(game->DayTime(), day);
}

TEST_F(GameScriptTest, WaveCountdownRunsOnGameTimeAndResumesFromTheStore) {
  store->SetFloat("TTLW_1", 100);
  LoadLevel();
  Frames(1);
  RunSeconds(10);
  EXPECT_NEAR(*store->GetFloat("TTLW_1"), 90.0f, 0.05f);
  Time::SetTimeScale(0);
  RunSeconds(10);
  EXPECT_NEAR(*store->GetFloat("TTLW_1"), 90.0f, 0.05f);
  Time::SetTimeScale(1);
  EXPECT_NEAR(StateDump::Build()["level"]["timeToLargeWave"].get<float>(), 90.0f, 0.05f);
}

// Frame steps taken off a float near a thousand seconds round the same way every time; the
// countdown must still keep to the clock over a long stretch.
TEST_F(GameScriptTest, WaveCountdownKeepsToGameTimeOverTenMinutes) {
  store->SetFloat("TTLW_1", 1800);
  LoadLevel();
  Frames(1);
  float start = *store->GetFloat("TTLW_1");
  double before = Time::TimeSinceStart();
  RunSeconds(600);
  double counted = Time::TimeSinceStart() - before;
  EXPECT_NEAR(*store->GetFloat("TTLW_1"), start - counted, 0.01);
}

TEST_F(GameScriptTest, WaveDueAsksForZombiesAndRestartsTheFullInterval) {
  store->SetFloat("TTLW_1", 0.5f);
  LoadLevel();
  auto* enemies = Find<FakeEnemies>("Enemies");
  Frames(1);
  RunSeconds(1);
  EXPECT_EQ(enemies->spawns, std::vector<int>{10});
  EXPECT_NEAR(*store->GetFloat("TTLW_1"), 1800.0f - 0.5f, 0.6f);
}

TEST_F(GameScriptTest, ZombieWaveArmsTheLivingAtActiveWeaponPlacesThenAtStrollPoints) {
  LoadLevel(R"(, { "name": "Weapons", "children": [
      { "name": "W0", "components": { "FakePoint": {} } },
      { "name": "W1", "active": false, "components": { "FakePoint": {} } } ] },
    { "name": "Stroll", "components": { "FakePoint": {} } })");
  game->weaponsActionPointsRoot = FindObject("Weapons");
  game->WalkActionPoints = {FindObject("Stroll")};
  game->Awake();  // collects the weapon places again
  Worker(2)->health = 0;
  game->ZombieWave();
  EXPECT_EQ(Worker(0)->defendAt, Find<FakePoint>("Weapons/W0"));
  EXPECT_EQ(Worker(1)->defendAt, Find<FakePoint>("Stroll"));
  EXPECT_TRUE(Worker(1)->busy);
  EXPECT_EQ(Worker(2)->defendAt, nullptr);
}

TEST_F(GameScriptTest, MealsGoToTheHungriestFirstAndSkipBusyOrDeadCitizens) {
  LoadLevel(R"(, { "name": "Eat", "children": [
      { "name": "P0", "components": { "FakePoint": {} } },
      { "name": "P1", "active": false, "components": { "FakePoint": {} } },
      { "name": "P2", "components": { "FakePoint": {} } } ] },
    { "name": "More", "components": { "FakeCitizenManager": {} }, "children": [
      { "name": "C3", "components": { "FakeWorker": { "hunger": 0.1 } } },
      { "name": "C4", "components": { "FakeWorker": { "hunger": 0.9, "busy": true } } } ] })");
  game->eatActionPointsRoot = FindObject("Eat");
  game->Awake();
  // One list of five: three from the level's manager, two more.
  auto* more = Find<FakeCitizenManager>("More");
  citizens->all.insert(citizens->all.end(), more->all.begin(), more->all.end());
  Worker(0)->hunger = 0.5f;
  Worker(1)->hunger = 0.2f;
  Worker(2)->hunger = 0.3f;
  Worker(2)->health = 0;
  game->GoEatAll();
  auto* c3 = Find<FakeWorker>("More/C3");
  EXPECT_EQ(c3->movedTo, Find<FakePoint>("Eat/P0"));
  EXPECT_EQ(Worker(1)->movedTo, Find<FakePoint>("Eat/P2"));
  EXPECT_TRUE(Worker(1)->busy);
  EXPECT_TRUE(Worker(1)->putDown);
  EXPECT_EQ(Worker(0)->movedTo, nullptr);  // no third active place
  EXPECT_EQ(Worker(2)->movedTo, nullptr);
  EXPECT_EQ(Find<FakeWorker>("More/C4")->movedTo, nullptr);
}

TEST_F(GameScriptTest, SecondLightFadeStartsFromTheIntensityReached) {
  LoadLevel();
  Frames(1);
  game->lightChangeTime = 2;
  game->SetLight(0.0f);  // from 1
  RunSeconds(1);
  float reached = game->LightIntensity();
  EXPECT_NEAR(reached, 0.5f, 0.02f);
  game->SetLight(1.0f);
  Frames(1);
  EXPECT_GT(game->LightIntensity(), reached);
  EXPECT_LT(game->LightIntensity(), reached + 0.02f);
  RunSeconds(2.1);
  EXPECT_EQ(game->LightIntensity(), 1.0f);
}

// ---- taps ----

constexpr const char* kTapObjects = R"(,
  { "name": "Rig", "components": { "FakeRig": {} } },
  { "name": "Cam", "position": [0, 0, -20],
    "components": { "Camera": { "isMain": true, "orthographic": true, "orthographicSize": 8 } } },
  { "name": "Map", "components": { "MapUI": {} } },
  { "name": "Production" }, { "name": "Overview" })";

class GameScriptTapTest : public LevelTest {
 protected:
  void Load() {
    LoadLevel(kTapObjects);
    rig = Find<FakeRig>("Rig");
    GameUI::Of(game)->MapUI = Find<MapUI>("Map");
    GameUI::Of(game)->ProductionUI = FindObject("Production");
    GameUI::Of(game)->AllBuildingsUI = FindObject("Overview");
    GameUI::Of(game)->Init();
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
  std::vector<Case> cases = {
      {"rig locked", [&](bool on) { rig->locked = on; }},
      {"map open", [&](bool on) { FindObject("Map")->SetActive(on); }},
      {"production open", [&](bool on) { FindObject("Production")->SetActive(on); }},
      {"overview open", [&](bool on) { FindObject("Overview")->SetActive(on); }},
  };
  for (auto& c : cases) {
    c.set(true);
    EXPECT_FALSE(game->CanTap()) << c.what;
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

  panel->shown = nullptr;
  C(CurrencyType::Wood).SetValue(30);
  ASSERT_TRUE(farm->TryStageUp());
  game->OnTap(Camera::PixelSize() / 2.0f);
  EXPECT_EQ(panel->shown, nullptr);
  EXPECT_EQ(rig->views, 1);
}

TEST_F(GameScriptTapTest, ZoomDisablersAreForcedOrFollowTheCameraZoom) {
  LoadLevel(std::string(kTapObjects) + R"(,
    { "name": "Near", "components": { "FakeZoomDisabler": { "zoomValue": 5 } } },
    { "name": "Far", "components": { "FakeZoomDisabler": { "zoomValue": 8 } } })");
  auto* nearD = Find<FakeZoomDisabler>("Near");
  auto* farD = Find<FakeZoomDisabler>("Far");
  ASSERT_EQ(game->ZoomDisablers.size(), 2u);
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
    store->SetInt("1_farm_stage", 1);
    store->SetInt("1_farm_citizens", workers);
    store->SetString("LV_1", Now().AddSeconds(-secondsAway).ToString("MM/dd/yyyy HH:mm:ss"));
    LoadLevel(R"(, { "name": "Away", "active": true, "components": {
        "PassiveIncomeUI": { "income": "@Away/Text#Text" } },
        "children": [ { "name": "Text", "components": { "Text": {} } } ] })");
    GameUI::Of(game)->PassiveIncomeUI = Find<PassiveIncomeUI>("Away");
    GameUI::Of(game)->PassiveIncomeUI->Init();
    Frames(3);
  }
};

TEST_F(OfflineIncomeStartTest, ThirtyMinutesAwayPayTheFormulaAndReportIt) {
  LoadAway(30 * 60 + 20, 2);
  EXPECT_TRUE(Log::Contains("Minutes from last play: 30"));
  // 0.5 x (60/10 x 30 x 0.5 x 2)
  EXPECT_EQ(C(CurrencyType::Wood).Value(), 90.0f);
  EXPECT_TRUE(Active("Away"));
  EXPECT_EQ(Find<Text>("Away/Text")->text, "90 <sprite=0>");
}

TEST_F(OfflineIncomeStartTest, AwayLessThanAMinutePaysNothing) {
  LoadAway(59, 2);
  EXPECT_EQ(C(CurrencyType::Wood).Value(), 0.0f);
  EXPECT_FALSE(Active("Away"));
  EXPECT_EQ(Log::Count("Minutes from last play: 0"), 0);
}

TEST_F(OfflineIncomeStartTest, ThreeDaysAwayPayAsOneDay) {
  LoadAway(3 * 86400, 1);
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
  RunSeconds(30);
  EXPECT_EQ(*store->GetString("LV_1"), "01/01/2026 00:00:29");
}

TEST_F(GameScriptTest, BuildingsSectionListsEveryBuildingInOrder) {
  store->SetInt("1_farm_stage", 1);
  LoadLevel();
  Frames(2);
  auto b = StateDump::Build()["buildings"];
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0]["slsName"], "farm");
  EXPECT_EQ(b[0]["path"], "Farm");
  EXPECT_EQ(b[0]["stage"], 1);
  EXPECT_EQ(b[0]["stagesCount"], 3);
  EXPECT_EQ(b[0]["maxCitizens"], 2);
  EXPECT_EQ(b[0]["incomeCurrency"], "Wood");
  EXPECT_EQ(b[1]["active"], true);  // the farm at stage 1 unlocks the mill
}

}  // namespace
}  // namespace stk::test
