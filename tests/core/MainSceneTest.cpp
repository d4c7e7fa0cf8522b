/*
 * Loads the application scene from the game's data folder, runs it for two frames on an empty
 * store, and checks that it starts without errors and writes its global keys. It then gathers the
 * clips its audio data refers to and requires each to have a length.
 */
#include <gtest/gtest.h>

#include "core/AppTestScene.h"
#include "core/MainScript.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/media/AudioLibrary.h"
#include "ui/AudioData.h"

namespace stk::test {
namespace {

// The shipped application scene: it loads cleanly, starts, and every clip it names exists.
class MainSceneTest : public AppTest {};

TEST_F(MainSceneTest, ShippedSceneStartsAndStoresEveryGlobalKey) {
  Engine::Get().SetService<AudioDevice>(std::make_shared<NullAudioDevice>());
  SceneLoadResult r = SceneFile::LoadFile(std::string(STOCKADE_SOURCE_DIR) + "/data/scenes/Main.json");
  // Reports each load error separately before the assertion below ends the test.
  for (auto& e : r.errors) ADD_FAILURE() << e;
  ASSERT_TRUE(r.scene);
  Engine::Get().Scenes().AddScene(std::move(r.scene));
  Frames(2);
  for (const char* key : {"TutorGameDone", "Level", "LevelsPassed", "TimelineEnd", "SavedTime",
                          "Food", "Wood", "Iron", "MusicActive", "SoundActive", "VibroActive",
                          "MusicVolume", "SoundVolume"}) {
    EXPECT_TRUE(store->HasKey(key)) << key;
  }
  EXPECT_EQ(Log::ErrorCount(), 0);

  const AudioData& data = *MainScript::Instance->AudioData;
  std::vector<AudioClip> all = {data.Sounds.ButtonClick, data.Sounds.FailInteraction,
                                data.Sounds.SuccessInteraction, data.Sounds.BuildStart,
                                data.Sounds.BuildEnd, data.Sounds.OpenMenu};
  // The lists are checked for being empty, since an empty one would add nothing to the length
  // check below and pass unnoticed.
  for (auto* list : {&data.Music.Simple, &data.Music.ZombieWaves, &data.Sounds.MeleeHit,
                     &data.Sounds.Shoot, &data.Sounds.ZombieArrr, &data.Sounds.ZombieDie,
                     &data.Sounds.CitizenDie}) {
    EXPECT_FALSE(list->empty());
    all.insert(all.end(), list->begin(), list->end());
  }
  for (const AudioClip& c : all) EXPECT_GT(c.Length(), 0.0f) << c.Name();
}

}  // namespace
}  // namespace stk::test
