/*
 * Runs the scene loader together with its load screen on the main objects, calling the loader
 * directly and then stepping frames. A load announces its start inside the call, reports progress
 * while frames pass and announces its end once the new scene is in, so the tests check some
 * results before stepping and others after. The fixture counts these events and keeps the progress
 * values. Saved values are read from the save object or the store under it.
 */
#include "core/SceneLoader.h"

#include <gtest/gtest.h>

#include "core/AppTestScene.h"
#include "core/LevelState.h"
#include "core/LoadScreen.h"
#include "core/SaveData.h"

namespace stk::test {
namespace {

class SceneLoaderTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(LoadScene(kMainObjects, "Main"));
    loader = Find<SceneLoader>("Main");
    screen = Find<LoadScreen>("Canvas/LoadScreen");
    loader->OnLoadStart.AddListener([this] { ++starts; });
    loader->OnLoading.AddListener([this](float p) { progress.push_back(p); });
    loader->OnLoadEnd.AddListener([this] { ++ends; });
  }
  bool Loaded(const std::string& name) { return Engine::Get().Scenes().Find(name) != nullptr; }

  SceneLoader* loader = nullptr;
  LoadScreen* screen = nullptr;
  int starts = 0, ends = 0;
  // Never cleared, so after a second load it would hold the values of both.
  std::vector<float> progress;
};

TEST(SceneLoaderProgress, CompleteFromNinetyPercent) {
  struct Case {
    std::vector<float> ops;
    float expected;
  };
  for (const Case& c : {Case{{1.0f, 0.45f}, 0.725f}, Case{{0.9f, 0.0f}, 0.5f}, Case{{0.3f}, 0.3f},
                        Case{{0.89f, 0.91f}, 0.945f}}) {
    // An operation at 0.9 or more counts as complete, a lower one as it stands, and the result is
    // their mean: {0.89, 0.91} gives (0.89 + 1) / 2 = 0.945.
    EXPECT_FLOAT_EQ(SceneLoader::CombinedProgress(c.ops), c.expected);
  }
}

TEST_F(SceneLoaderTest, FirstLoadIsLevelOneWhateverTheSavedLevel) {
  EXPECT_TRUE(Loaded("Level_1"));
  EXPECT_EQ(LevelState::CurrentLevel, 1);
  // Neither counter can go below zero, so a zero sum clears both.
  EXPECT_EQ(starts + ends, 0);
}

TEST_F(SceneLoaderTest, LaterLoadReplacesThePreviousSceneWithProgress) {
  loader->LoadHub();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(screen->Object()->ActiveSelf());
  Frames(10);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(Loaded("Level_1"));
  EXPECT_TRUE(Loaded("Hub"));
  EXPECT_TRUE(Loaded("Main"));
  EXPECT_EQ(Engine::Get().Scenes().ActiveScene()->Name(), "Hub");
  ASSERT_FALSE(progress.empty());
  // This has to come before the next load, while the list holds the values of the hub load alone.
  for (std::size_t i = 0; i < progress.size(); ++i) {
    EXPECT_GE(progress[i], 0.0f);
    EXPECT_LE(progress[i], 1.0f);
    if (i) {
      EXPECT_GE(progress[i], progress[i - 1]);
    }
  }
  EXPECT_FALSE(loader->IsLoading());

  SaveData::Instance->Level.SetValue(2);
  loader->LoadCurrentLevel();
  Frames(10);
  EXPECT_EQ(LevelState::CurrentLevel, 2);
  EXPECT_TRUE(Loaded("Level_2"));
  EXPECT_FALSE(Loaded("Hub"));
}

TEST_F(SceneLoaderTest, SecondLoadInTheSameFrameIsRefused) {
  loader->LoadHub();
  loader->LoadLevel(2, false);
  // The refusal is immediate and leaves the running load alone: the hub still arrives, with a
  // single start event.
  EXPECT_EQ(Log::Count(SceneLoader::kBusyError), 1);
  Frames(10);
  EXPECT_TRUE(Loaded("Hub"));
  EXPECT_FALSE(Loaded("Level_2"));
  EXPECT_EQ(starts, 1);
}

TEST_F(SceneLoaderTest, LevelEndRecordsTheOutcome) {
  SaveData& save = *SaveData::Instance;
  loader->LevelEnd(false);
  // LevelsPassed grows on a lost level too, while Level moves on a win alone.
  EXPECT_EQ(save.LevelsPassed.Value(), 1);
  EXPECT_EQ(save.Level.Value(), 1);
  loader->LevelEnd(true);  // the only level won: back to level 1
  EXPECT_EQ(save.LevelsPassed.Value(), 2);
  EXPECT_EQ(store->GetInt("Level"), 1);
  // With three levels the following wins take Level from 1 to 2, then 3, then back to 1.
  loader->levelsCount = 3;
  loader->LevelEnd(true);
  EXPECT_EQ(store->GetInt("Level"), 2);
  EXPECT_EQ(store->GetInt("LevelsPassed"), 3);
  loader->LevelEnd(true);
  EXPECT_EQ(store->GetInt("Level"), 3);  // the last level is played
  loader->LevelEnd(true);
  EXPECT_EQ(store->GetInt("Level"), 1);  // and after it the first comes again
  EXPECT_EQ(store->GetInt("LevelsPassed"), 5);
}

TEST_F(SceneLoaderTest, FillGlidesInRealTime) {
  screen->Show();
  screen->SetValue(1);
  Time::SetTimeScale(0);
  RunSeconds(0.5);
  // The fill covers 1 per second, so half a second gives about 0.5, with room for roughly one
  // frame, although the time scale is zero.
  EXPECT_NEAR(screen->Fill(), 0.5f, 0.02f);
  RunSeconds(0.5);
  EXPECT_NEAR(screen->Fill(), 1.0f, 1e-5f);
  // Adding up small steps may end a hair away from 1; one more frame must land on it exactly.
  Frames(1);
  EXPECT_EQ(screen->Fill(), 1.0f);
}

TEST_F(SceneLoaderTest, ScreenStaysForItsWaitAndANewLoadCancelsTheHide) {
  loader->LoadHub();
  Frames(10);
  ASSERT_EQ(ends, 1);
  RunSeconds(0.5);
  EXPECT_TRUE(screen->Object()->ActiveSelf());
  loader->LoadCurrentLevel();  // during the wait
  // This is 1.3 s after the first load ended, and the screen must still be up, so the hide that
  // load had set going may not act. The second load's own hide has happened 1.8 s after it began.
  RunSeconds(0.8);
  EXPECT_TRUE(screen->Object()->ActiveSelf());
  EXPECT_EQ(ends, 2);
  RunSeconds(1.0);
  EXPECT_FALSE(screen->Object()->ActiveSelf());
}

}  // namespace
}  // namespace stk::test
