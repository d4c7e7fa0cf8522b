/*
 * Checks the level's game loop: its start and cut-scene, the day cycle, the zombie waves and their
 * countdown, meals, light and the level's end. A test loads a level, changes the game or its
 * fakes, then either calls one step directly or lets frames pass so that the loop acts by itself.
 * Stored values go in before LoadLevel, because the level picks them up as it starts. Outcomes are
 * read from active flags, the store, the journal, the state dump and the fakes, which record what
 * they were told to do.
 */
#include "gameloop/GameScript.h"

#include "core/SaveData.h"
#include "level/LevelTestScene.h"
#include "platform/camera/Camera.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/media/TimelinePlayer.h"
#include "platform/ui/Text.h"

namespace stk::test {
namespace {

class GameScriptTest : public LevelTest {};

TEST_F(GameScriptTest, CreationKeysTheWaveAndInitialisesTheScreenHidden) {
  LoadLevel();
  EXPECT_EQ(GameScript::Instance, game);
  // With nothing stored, loading alone writes the full interval of 1800 seconds, before the first
  // frame runs.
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
  // None may be there before the quit, so the one counted afterwards comes from the quit itself.
  ASSERT_EQ(finishes(), 0);
  Engine::Get().ApplicationQuit();
  EXPECT_EQ(finishes(), 1);
  bool timed = false;
  for (const std::string& line : outbox->Lines()) {
    // The searched text ends right after the 4, so a time such as 4.02 matches too; the level has
    // run one frame more than the 4 seconds.
    timed |= line.find("\"level_finish\"") != std::string::npos &&
             line.find("\"time\":4") != std::string::npos;
  }
  EXPECT_TRUE(timed);
}

TEST_F(GameScriptTest, CutSceneHoldsPlayOnTheFirstRunOnly) {
  for (bool firstRun : {true, false}) {
    store->SetInt("TimelineEnd", firstRun ? 0 : 1);
    // SaveData exists before the level is loaded, so the flag is initialised again to take up the
    // value just stored.
    SaveData::Instance->TimelineEnd.Init("TimelineEnd");
    // The text starts with a comma because it is added to the level's own list of objects.
    LoadLevel(R"(, { "name": "Opening", "components": { "TimelinePlayer": { "duration": 3 } } })");
    // Set between loading and the first frame, so the timeline is in place when the game starts.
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
    // The level is removed before the next round, so the second run starts with a new one and not
    // beside the old.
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
  // The first day time lasts 10 seconds and the second 5. After 10.1 seconds the cycle is in the
  // second; after 15.2 it has wrapped once, about 0.2 into the first, hence the limit of 0.5
  // below.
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
  // The empty day time still fires its begin event once. The cycle then passes straight on to
  // index 0 and counts a day.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "night"), 1);
  EXPECT_EQ(game->DayIndex(), 0);
  EXPECT_EQ(game->Days(), 1);
}

TEST_F(GameScriptTest, ActiveZombiesHoldTheDayAndShowTheAlert) {
  LoadLevel();
  auto* enemies = Find<FakeEnemies>("Enemies");
  Frames(1);
  RunSeconds(1);
  // The time is noted while the day still runs; after 3 seconds with a zombie active it must be
  // unchanged.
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
  // 100 - 10 leaves 90. The tolerance covers the extra first frame and the uneven end of a run
  // made of whole frames.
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
  // The countdown is compared with the clock's own difference, since whole frames need not add up
  // to exactly 600 seconds. From 1800 down to 1200, neighbouring floats are about 0.00012 apart,
  // so a rounding can lose up to 0.00006; fewer than two hundred such losses in one direction
  // would pass the 0.01 allowed.
  double counted = Time::TimeSinceStart() - before;
  EXPECT_NEAR(*store->GetFloat("TTLW_1"), start - counted, 0.01);
}

TEST_F(GameScriptTest, WaveDueAsksForZombiesAndRestartsTheFullInterval) {
  store->SetFloat("TTLW_1", 0.5f);
  LoadLevel();
  auto* enemies = Find<FakeEnemies>("Enemies");
  Frames(1);
  RunSeconds(1);
  // One request for 10 zombies: the countdown must not ask again in the frames after it ran out.
  EXPECT_EQ(enemies->spawns, std::vector<int>{10});
  // The wave falls due after 0.5 of the 1 second, so about half a second of the new interval has
  // gone: near 1799.5.
  EXPECT_NEAR(*store->GetFloat("TTLW_1"), 1800.0f - 0.5f, 0.6f);
}

TEST_F(GameScriptTest, ZombieWaveArmsTheLivingAtActiveWeaponPlacesThenAtStrollPoints) {
  LoadLevel(R"(, { "name": "Weapons", "children": [
      { "name": "W0", "components": { "FakePoint": {} } },
      { "name": "W1", "active": false, "components": { "FakePoint": {} } } ] },
    { "name": "Stroll", "components": { "FakePoint": {} } })");
  game->weaponsActionPointsRoot = FindObject("Weapons");
  game->WalkActionPoints = {FindObject("Stroll")};
  // The places are gathered in Awake, which has already run for this level, so a root set after
  // loading needs a second call.
  game->Awake();  // collects the weapon places again
  Worker(2)->health = 0;
  game->ZombieWave();
  // W1 is inactive, which leaves W0 as the one weapon place. The first citizen takes it, the
  // second falls back to the stroll point, and the third is dead and gets nothing.
  EXPECT_EQ(Worker(0)->defendAt, Find<FakePoint>("Weapons/W0"));
  EXPECT_EQ(Worker(1)->defendAt, Find<FakePoint>("Stroll"));
  EXPECT_TRUE(Worker(1)->busy);
  EXPECT_EQ(Worker(2)->defendAt, nullptr);
}

// The game loop watches every wave: the frame its last living citizen dies, the town is
// reported empty, once, and a dead town between waves is not reported again.
TEST_F(GameScriptTest, AWaveThatKillsEveryCitizenReportsTheTownEmptyOnce) {
  LoadLevel();
  int reports = 0;
  game->OnAllCitizensDied.AddListener([&] { ++reports; });
  auto* enemies = Find<FakeEnemies>("Enemies");
  Frames(2);
  // Active zombies are what makes a wave here; the deaths below happen while it is on.
  enemies->active = 4;
  Frames(2);
  Worker(0)->health = 0;
  Worker(1)->health = 0;
  Frames(2);
  EXPECT_EQ(reports, 0);  // one still stands
  EXPECT_EQ(game->LivingCitizens(), 1);
  Worker(2)->health = 0;
  // A single frame is enough: the report comes in the frame that finds nobody alive, without
  // waiting for the wave to end.
  Frames(1);
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(Log::Contains("Every citizen of the town has died in the wave"));
  Frames(3);
  enemies->active = 0;
  Frames(2);
  // Nobody dies in this second wave because nobody is left, so the count of reports must stay at
  // 1.
  enemies->active = 2;  // the next wave finds nobody
  Frames(3);
  EXPECT_EQ(reports, 1);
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
  // The added citizens go behind the level's three, so the hungriest, C3, is not first in the list
  // and has to be found by its hunger.
  citizens->all.insert(citizens->all.end(), more->all.begin(), more->all.end());
  Worker(0)->hunger = 0.5f;
  Worker(1)->hunger = 0.2f;
  Worker(2)->hunger = 0.3f;
  Worker(2)->health = 0;
  // A lower value means hungrier. The order is C3 at 0.1, worker 1 at 0.2, worker 2 at 0.3 but
  // dead, worker 0 at 0.5, and C4 at 0.9 but busy. The two active places, P0 and P2, therefore go
  // to C3 and worker 1.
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
  // Halfway through a 2 second fade from 1 to 0 the light is near 0.5.
  float reached = game->LightIntensity();
  EXPECT_NEAR(reached, 0.5f, 0.02f);
  game->SetLight(1.0f);
  Frames(1);
  // One frame into the new fade the light may have risen only slightly. A fade starting again from
  // 0 would fall below the value reached, and one starting from 1 would lie far above it.
  EXPECT_GT(game->LightIntensity(), reached);
  EXPECT_LT(game->LightIntensity(), reached + 0.02f);
  RunSeconds(2.1);
  // Compared exactly: the finished fade must rest on its target, not just near it.
  EXPECT_EQ(game->LightIntensity(), 1.0f);
}

TEST_F(GameScriptTest, BuildingsSectionListsEveryBuildingInOrder) {
  store->SetInt("1_farm_stage", 1);
  LoadLevel();
  Frames(2);
  auto b = StateDump::Build()["buildings"];
  // Checked before the entries are read, because b[0] and b[1] need both buildings to be there.
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0]["slsName"], "farm");
  EXPECT_EQ(b[0]["path"], "Farm");
  EXPECT_EQ(b[0]["stage"], 1);
  // The farm's stages run from 0 to 2, so the unbuilt stage is counted as well.
  EXPECT_EQ(b[0]["stagesCount"], 3);
  EXPECT_EQ(b[0]["maxCitizens"], 2);
  EXPECT_EQ(b[0]["incomeCurrency"], "Wood");
  EXPECT_EQ(b[1]["active"], true);  // the farm at stage 1 unlocks the mill
}

}  // namespace
}  // namespace stk::test
