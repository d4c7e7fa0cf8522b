/*
 * Checks that the settings panel keeps three things in step: the stored switches and volumes, the
 * mixer's levels, and the haptics. Tests fill the store first when they want a returning player,
 * then load the panel with its mixer and sliders, and change settings through its setters. The
 * stored volume and the audible level are compared separately, because they differ while a group
 * is muted. The last test leaves the panel aside and follows the order in which a shuffled music
 * cycle plays its clips.
 */
#include "ui/screen/SettingsUI.h"

#include <functional>

#include <gtest/gtest.h>

#include "audio/AudioController.h"
#include "audio/AudioData.h"
#include "core/AppTestScene.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/media/AudioMixer.h"
#include "platform/services/Random.h"
#include "platform/ui/Slider.h"

namespace stk::test {
namespace {

class SettingsUITest : public AppTest {
 protected:
  // The silent device is registered before a test loads its scene, and the fixture keeps a pointer
  // to it so that the clips played can be read back.
  void SetUp() override {
    AppTest::SetUp();
    device = std::make_shared<NullAudioDevice>();
    Engine::Get().SetService<AudioDevice>(device);
  }
  // Stored values have to be set before this call, since the panel applies them as it starts. The
  // mixer's parameters can be replaced, and the defaults of -5 and -3 differ so that a mix-up of
  // the two groups would show.
  void Open(const char* mixerLevels = R"([{"name":"Music","group":"Music","value":-5},
                                           {"name":"Sound","group":"Sound","value":-3}])") {
    std::string json = R"([{ "name": "Audio", "components": {
        "AudioMixer": { "parameters": )" +
                       std::string(mixerLevels) + R"( } } },
      { "name": "Settings", "components": { "SettingsUI": {
          "mixer": "@Audio#AudioMixer", "root": "@Settings/Panel",
          "Music": ["@Settings/MusicOff", "@Settings/MusicOn"], "MusicSlider": "@Settings/MusicSlider#Slider",
          "Sound": ["@Settings/SoundOff", "@Settings/SoundOn"], "SoundSlider": "@Settings/SoundSlider#Slider",
          "Vibro": ["@Settings/VibroOff", "@Settings/VibroOn"] } },
        "children": [ {"name": "Panel"}, {"name": "MusicOff"}, {"name": "MusicOn"},
                      {"name": "SoundOff"}, {"name": "SoundOn"}, {"name": "VibroOff"}, {"name": "VibroOn"},
                      {"name": "MusicSlider", "components": {"Slider": {"minValue": -80, "maxValue": 0}}},
                      {"name": "SoundSlider", "components": {"Slider": {"minValue": -80, "maxValue": 0}}} ] }])";
    ASSERT_TRUE(LoadScene(json, "Settings"));
    Frames(1);
    settings = Find<SettingsUI>("Settings");
    mixer = Find<AudioMixer>("Audio");
  }
  // Reads the level in force in the mixer, which is not the stored volume while the group is
  // switched off.
  float Level(const char* name) {
    float v = 0;
    mixer->GetFloat(name, v);
    return v;
  }

  std::shared_ptr<NullAudioDevice> device;
  SettingsUI* settings = nullptr;
  AudioMixer* mixer = nullptr;
};

// With an empty store the switches are saved as on, and the volumes are taken from the mixer's own
// -5 and -3 instead of a fixed default.
TEST_F(SettingsUITest, FirstRunStoresSwitchesAndTheMixersOwnLevels) {
  Open();
  EXPECT_EQ(store->GetInt("MusicActive"), 1);
  EXPECT_EQ(store->GetInt("SoundActive"), 1);
  EXPECT_EQ(store->GetInt("VibroActive"), 1);
  EXPECT_EQ(store->GetFloat("MusicVolume"), -5.0f);
  EXPECT_EQ(store->GetFloat("SoundVolume"), -3.0f);
  EXPECT_EQ(Find<Slider>("Settings/MusicSlider")->Value(), -5.0f);
  EXPECT_FALSE(FindObject("Settings/Panel")->ActiveSelf());
  EXPECT_TRUE(FindObject("Settings/MusicOn")->ActiveSelf());
  EXPECT_FALSE(FindObject("Settings/MusicOff")->ActiveSelf());
  EXPECT_EQ(haptics->LightTaps(), 0);  // set-up is silent
}

TEST_F(SettingsUITest, StoredSettingsAreAppliedAtStart) {
  store->SetInt("MusicActive", 0);
  store->SetFloat("MusicVolume", -20);
  store->SetInt("VibroActive", 0);
  Open();
  // The switch wins over the stored volume in the mixer, while the slider still shows the stored
  // -20.
  EXPECT_EQ(Level("Music"), SettingsUI::kMutedDb);
  EXPECT_FALSE(haptics->Enabled());
  EXPECT_EQ(Find<Slider>("Settings/MusicSlider")->Value(), -20.0f);
}

// The application object starts the music in the same first frame; a switched-off group
// must already be silent when the panel's objects have only just been created.
TEST_F(SettingsUITest, SwitchedOffGroupsAreMutedBeforeAnythingStarts) {
  store->SetInt("MusicActive", 0);
  store->SetInt("SoundActive", 0);
  std::string json = R"([{ "name": "Audio", "components": {
      "AudioMixer": { "parameters": [{"name":"Music","group":"Music","value":-5},
                                     {"name":"Sound","group":"Sound","value":-3}] } } },
    { "name": "Settings", "components": { "SettingsUI": { "mixer": "@Audio#AudioMixer" } } }])";
  // No frame is run after loading, so the levels checked are those set while the objects were
  // created. The panel root, the switches' objects and the sliders are left out of this scene, so
  // muting must not depend on them.
  ASSERT_TRUE(LoadScene(json, "Settings"));
  mixer = Find<AudioMixer>("Audio");
  EXPECT_EQ(Level("Music"), SettingsUI::kMutedDb);
  EXPECT_EQ(Level("Sound"), SettingsUI::kMutedDb);
}

TEST_F(SettingsUITest, MutedMusicKeepsTheSliderVolumeForLater) {
  Open();
  settings->SetMusic(false);
  EXPECT_EQ(Level("Music"), -80.0f);
  // While music is off, a new volume goes to the store only. Writing it to the mixer would make
  // the music audible again; switching it on later brings back the -12.
  settings->SetMusicVolume(-12);
  EXPECT_EQ(store->GetFloat("MusicVolume"), -12.0f);
  EXPECT_EQ(Level("Music"), -80.0f);
  settings->SetMusic(true);
  EXPECT_EQ(Level("Music"), -12.0f);
  settings->SetSoundVolume(-7);
  EXPECT_EQ(Level("Sound"), -7.0f);
}

TEST_F(SettingsUITest, FeedbackRulesOfTheSwitches) {
  Open();
  // A lambda can't capture a member by name, so the pointer is copied into a local one.
  SettingsUI* ui = settings;
  struct Case {
    const char* what;
    std::function<void()> set;
    int taps;
  };
  // The cases run in order on one panel, each starting from the state the last one left. Switching
  // music off gives no tap, unlike switching sound off.
  const std::vector<Case> cases = {{"music off", [ui] { ui->SetMusic(false); }, 0},
                                   {"music on", [ui] { ui->SetMusic(true); }, 1},
                                   {"sound off", [ui] { ui->SetSound(false); }, 1},
                                   {"sound on", [ui] { ui->SetSound(true); }, 1},
                                   {"vibro on", [ui] { ui->SetVibro(true); }, 1}};
  for (const Case& c : cases) {
    haptics->ResetCounts();
    c.set();
    EXPECT_EQ(haptics->LightTaps(), c.taps) << c.what;
  }
}

TEST_F(SettingsUITest, VibrationOffSilencesEveryHaptic) {
  Open();
  settings->SetVibro(false);
  // The reset comes after the switch, so that the sum covers only what is asked for while
  // vibration is off.
  haptics->ResetCounts();
  haptics->LightTap();
  haptics->WarningPattern();
  // Opening the panel must still work with haptics off; only its feedback is dropped.
  settings->ToggleSettings();
  EXPECT_EQ(haptics->LightTaps() + haptics->Warnings(), 0);
  EXPECT_TRUE(FindObject("Settings/Panel")->ActiveSelf());
  EXPECT_EQ(store->GetInt("VibroActive"), 0);
}

TEST_F(SettingsUITest, ShuffledCycleRepeatsOneOrderOfAllClips) {
  // A fixed seed makes the shuffle repeatable. The generator is registered before CirclePlay,
  // which draws the order.
  Engine::Get().SetService<stk::Random>(std::make_shared<stk::Random>(7));
  ASSERT_TRUE(
      LoadScene(R"([{ "name": "Player", "components": { "AudioSource": {}, "AudioController": {},
      "AudioData": { "Music": { "Simple": ["music_simple_1", "button_click", "open_menu"] } } } }])",
                "Player"));
  auto* player = Find<AudioController>("Player");
  auto* data = Find<AudioData>("Player");
  player->CirclePlay(data->Music.Simple, true);
  std::vector<std::string> order;
  for (auto& c : player->CycleOrder()) order.push_back(c.Name());
  // A sorted copy shows that every clip is in the cycle exactly once, whatever order the shuffle
  // gave; the unsorted one is kept for the comparison with what was played.
  std::vector<std::string> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"button_click", "music_simple_1", "open_menu"}));
  RunSeconds(20);  // more than one round of 8.23 s
  std::vector<std::string> played;
  for (auto& p : device->Plays()) played.push_back(p.clip);
  ASSERT_GE(played.size(), 6u);
  // Plays 3 to 5 are compared with the same order as plays 0 to 2, so a fresh shuffle for the
  // second round would fail here unless it drew the same order.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(played[i], order[i % 3]) << i;
}

}  // namespace
}  // namespace stk::test
