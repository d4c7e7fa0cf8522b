/*
 * Starts the application from its shipped Main.json and checks what it stores, logs and plays. A
 * NullAudioDevice takes the place of real sound output and records each play with its clip and
 * group, which is what the music test reads. The device is set as a service before the scene is
 * added, because the music starts within the first frames. The clips to compare with come from
 * MainScript::Instance, which is read only after those frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include "audio/AudioData.h"
#include "core/AppTestScene.h"
#include "core/MainScript.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Time.h"
#include "platform/media/AudioLibrary.h"
#include "ui/screen/SettingsUI.h"

namespace stk::test {
namespace {

// The shipped application scene: it loads cleanly, starts, and every clip it names exists.
class MainSceneTest : public AppTest {};

TEST_F(MainSceneTest, ShippedSceneStartsAndStoresEveryGlobalKey) {
  Engine::Get().SetService<AudioDevice>(std::make_shared<NullAudioDevice>());
  SceneLoadResult r =
      SceneFile::LoadFile(std::string(STOCKADE_SOURCE_DIR) + "/data/scenes/Main.json");
  // Every load error is reported before the assertion below can end the test.
  for (auto& e : r.errors) ADD_FAILURE() << e;
  ASSERT_TRUE(r.scene);
  Engine::Get().Scenes().AddScene(std::move(r.scene));
  Frames(2);
  for (const char* key :
       {"TutorGameDone", "Level", "LevelsPassed", "TimelineEnd", "SavedTime", "Food", "Wood",
        "Iron", "MusicActive", "SoundActive", "VibroActive", "MusicVolume", "SoundVolume"}) {
    EXPECT_TRUE(store->HasKey(key)) << key;
  }
  EXPECT_EQ(Log::ErrorCount(), 0);

  const AudioData& data = *MainScript::Instance->AudioData;
  std::vector<AudioClip> all = {data.Sounds.ButtonClick,        data.Sounds.FailInteraction,
                                data.Sounds.SuccessInteraction, data.Sounds.BuildStart,
                                data.Sounds.BuildEnd,           data.Sounds.OpenMenu};
  for (auto* list :
       {&data.Music.Simple, &data.Music.ZombieWaves, &data.Sounds.MeleeHit, &data.Sounds.Shoot,
        &data.Sounds.ZombieArrr, &data.Sounds.ZombieDie, &data.Sounds.CitizenDie}) {
    // An empty list would add nothing to the length check below and so pass it unnoticed.
    EXPECT_FALSE(list->empty());
    all.insert(all.end(), list->begin(), list->end());
  }
  for (const AudioClip& c : all) EXPECT_GT(c.Length(), 0.0f) << c.Name();
}

// The music starts with the application on the music group and goes on in real time while
// the game is frozen; the settings' click is a sound. With the sound off, its slider keeps
// the new level for later and the music plays on.
TEST_F(MainSceneTest, MusicPlaysOnTheMusicGroupThroughFrozenTimeAndSoundIsApart) {
  auto device = std::make_shared<NullAudioDevice>();
  Engine::Get().SetService<AudioDevice>(device);
  SceneLoadResult r =
      SceneFile::LoadFile(std::string(STOCKADE_SOURCE_DIR) + "/data/scenes/Main.json");
  ASSERT_TRUE(r.scene);
  Engine::Get().Scenes().AddScene(std::move(r.scene));
  Frames(2);
  const AudioData& data = *MainScript::Instance->AudioData;
  // A play record is matched by clip name against the list of ordinary music.
  auto isMusic = [&](const std::string& clip) {
    for (const AudioClip& c : data.Music.Simple) {
      if (c.Name() == clip) return true;
    }
    return false;
  };
  // Counts the music plays recorded so far and checks the group of each on the way.
  auto musicPlays = [&] {
    int n = 0;
    for (const AudioPlayRecord& p : device->Plays()) {
      if (isMusic(p.clip)) {
        EXPECT_EQ(p.group, static_cast<int>(AudioGroup::Music)) << p.clip;
        ++n;
      }
    }
    return n;
  };
  ASSERT_EQ(musicPlays(), 1);
  float longest = 0;
  for (const AudioClip& c : data.Music.Simple) longest = std::max(longest, c.Length());
  Time::SetTimeScale(0);  // as the tutorial does while a prompt waits
  // Runs one second longer than the longest clip, so whichever was playing has ended: a 10 second
  // clip gives (10 + 1) * 60 = 660 frames. The device has its own clock, moved by hand in step
  // with the frames.
  for (int i = 0; i < static_cast<int>((longest + 1) * 60); ++i) {
    Frames(1);
    device->Advance(1.0f / 60);
  }
  // At least two, since short clips may follow one another more than once in that time.
  EXPECT_GE(musicPlays(), 2);
  Time::SetTimeScale(1);

  SettingsUI* settings = nullptr;
  for (SceneObject* root : MainScript::Instance->Object()->GetScene()->Roots()) {
    for (SettingsUI* s : root->GetComponentsInChildren<SettingsUI>(true)) settings = s;
  }
  ASSERT_NE(settings, nullptr);
  // Forgets the music plays, so the last record can be put down to the settings' click.
  device->ClearRecords();
  settings->ToggleSettings();
  ASSERT_FALSE(device->Plays().empty());
  EXPECT_EQ(device->Plays().back().clip, data.Sounds.ButtonClick.Name());
  EXPECT_EQ(device->Plays().back().group, static_cast<int>(AudioGroup::Sound));

  // Kept to show that switching and moving the sound level leaves the music group alone.
  float music = device->GroupVolumeDb(static_cast<int>(AudioGroup::Music));
  settings->SetSound(false);
  settings->SetSoundVolume(-12);
  // The slider moves while the sound is off: the group stays muted, yet -12 goes to the store, and
  // switching the sound on again brings the group to -12.
  EXPECT_LE(device->GroupVolumeDb(static_cast<int>(AudioGroup::Sound)), SettingsUI::kMutedDb);
  EXPECT_EQ(store->GetFloat("SoundVolume"), -12.0f);
  EXPECT_EQ(device->GroupVolumeDb(static_cast<int>(AudioGroup::Music)), music);
  settings->SetSound(true);
  EXPECT_EQ(device->GroupVolumeDb(static_cast<int>(AudioGroup::Sound)), -12.0f);
}

}  // namespace
}  // namespace stk::test
