/*
 * Starts the application on the small scene from the fixture and checks what start-up leaves
 * behind: stored keys, layer masks, device settings, the activated services and the first level.
 * Tests prepare the store, the device bridge or the clock before StartApp, because start-up reads
 * them at that moment. The saved time is then followed over several seconds, including a stretch
 * with game time frozen.
 */
#include "core/MainScript.h"

#include <gtest/gtest.h>

#include "core/AppTestScene.h"
#include "core/SaveData.h"
#include "core/SceneLoader.h"
#include "platform/core/Layers.h"

namespace stk::test {
namespace {

class MainScriptTest : public AppTest {
 protected:
  void StartApp() { ASSERT_TRUE(LoadScene(kMainObjects, "Main")); }
};

// The store is empty here, so the values found are the defaults written by start-up itself.
TEST_F(MainScriptTest, FirstRunWritesEveryGlobalKeyDuringStartUp) {
  StartApp();
  EXPECT_EQ(store->GetInt("TutorGameDone"), 0);
  EXPECT_EQ(store->GetInt("Level"), 1);
  EXPECT_EQ(store->GetInt("LevelsPassed"), 0);
  EXPECT_EQ(store->GetInt("TimelineEnd"), 0);
  EXPECT_EQ(store->GetString("SavedTime"), "01/01/2026-00:00:00");
  for (const char* c : {"Food", "Wood", "Iron"}) {
    // The type is checked too: a currency at zero must be stored as a float, not as an integer 0.
    EXPECT_EQ(store->TypeOf(c), PrefType::Float) << c;
    EXPECT_EQ(store->GetFloat(c), 0.0f) << c;
  }
  EXPECT_EQ(MainScript::Instance, Find<MainScript>("Main"));
  EXPECT_EQ(SaveData::Instance, Find<SaveData>("Main"));
}

// The counterpart of the first run: what the store already holds is read, not replaced by
// defaults.
TEST_F(MainScriptTest, StartUpKeepsStoredValues) {
  store->SetInt("Level", 3);
  store->SetFloat("Wood", 12.5f);
  store->SetString("SavedTime", "06/01/2025-10:00:00");
  StartApp();
  EXPECT_EQ(SaveData::Instance->Level.Value(), 3);
  EXPECT_EQ(store->GetFloat("Wood"), 12.5f);
  EXPECT_EQ(store->GetString("SavedTime"), "06/01/2025-10:00:00");
}

TEST_F(MainScriptTest, LayersAndMaskAreLookedUp) {
  StartApp();
  EXPECT_EQ(MainScript::BuildingLayer, Layers::NameToLayer("Building"));
  EXPECT_EQ(MainScript::WallLayer, Layers::NameToLayer("Wall"));
  // One bit for each of the two layers, so a ray with this mask passes through all others.
  EXPECT_EQ(MainScript::RayMask, (1 << MainScript::BuildingLayer) | (1 << MainScript::WallLayer));
}

// The limit lies between 30 and 31: SDK level 30 still counts as old and gets quality 0 with a
// fixed step of 0.04.
TEST_F(MainScriptTest, OldDevicesGetLowQualityAndACoarseStep) {
  struct Case {
    int sdk;
    int quality;
    float step;
  };
  for (Case c : {Case{30, 0, 0.04f}, Case{29, 0, 0.04f}, Case{31, 2, 0.02f}, Case{33, 2, 0.02f}}) {
    // Each case starts over with the old scenes gone and the step and quality at their normal
    // values; otherwise what the old devices set would still be there for the newer ones.
    Engine::Get().Scenes().Clear();
    Time::SetFixedDeltaTime(0.02f);
    settings->qualityLevel = 2;
    bridge->SetSdkLevel(c.sdk);
    StartApp();
    EXPECT_EQ(settings->qualityLevel, c.quality) << c.sdk;
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), c.step) << c.sdk;
    EXPECT_EQ(settings->targetFrameRate, 60);
    EXPECT_EQ(settings->sleepTimeout, EngineSettings::kNeverSleep);
  }
}

// With no bridge there is no SDK level to judge by: one error is logged, the quality stays as it
// was, and the save data is still set up.
TEST_F(MainScriptTest, MissingBridgeKeepsDefaultsAndStartsAnyway) {
  Engine::Get().SetService<DeviceBridge>(nullptr);
  StartApp();
  EXPECT_EQ(settings->qualityLevel, 2);
  EXPECT_EQ(Log::ErrorCount(), 1);
  EXPECT_TRUE(store->HasKey("Level"));
}

TEST_F(MainScriptTest, AppEventsAreActivatedAtStartUp) {
  StartApp();
  EXPECT_EQ(appEvents->InitializeCount(), 1);
  EXPECT_EQ(appEvents->ActivateCount(), 1);
}

// Saving is triggered by game time, but the time that is saved comes from the clock, which runs on
// real time.
TEST_F(MainScriptTest, SavedTimeTicksWithGameTimeOnly) {
  // Half a second off the tick so that the seconds read back are never on an edge.
  auto clock = std::make_shared<UtcClock>();
  // Registered before StartApp so that the first saved time already comes from this clock.
  clock->SetSimulated(DateTime::FromParts(2026, 1, 1, 0, 0, 0, 500),
                      [] { return Time::RealTimeSinceStart(); });
  Engine::Get().SetService<UtcClock>(clock);
  StartApp();
  EXPECT_EQ(store->GetString("SavedTime"), "01/01/2026-00:00:00");
  // Saves fall at 1 and 2 game seconds; at the second the clock reads 2.5, stored as 02.
  RunSeconds(2.5);
  EXPECT_EQ(store->GetString("SavedTime"), "01/01/2026-00:00:02");
  Time::SetTimeScale(0);
  RunSeconds(10);
  EXPECT_EQ(store->GetString("SavedTime"), "01/01/2026-00:00:02");
  Time::SetTimeScale(1);
  // Game time goes from 2.5 to 3.5 and the save falls at 3. By then 13 real seconds have passed,
  // so the clock reads 13.5 and 13 is stored.
  RunSeconds(1);
  // The frozen stretch is skipped: the next tick comes half a game second later.
  EXPECT_EQ(store->GetString("SavedTime"), "01/01/2026-00:00:13");
}

// The level comes from the fixture's scene source and is the active scene as soon as the
// application has loaded, with the load screen still hidden.
TEST_F(MainScriptTest, FirstLevelLoadsAtOnceWithoutLoadEvents) {
  StartApp();
  EXPECT_NE(Engine::Get().Scenes().Find("Level_1"), nullptr);
  EXPECT_EQ(Engine::Get().Scenes().ActiveScene()->Name(), "Level_1");
  EXPECT_FALSE(FindObject("Canvas/LoadScreen")->ActiveSelf());
}

}  // namespace
}  // namespace stk::test
