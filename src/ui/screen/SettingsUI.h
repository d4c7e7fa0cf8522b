#pragma once
// The settings panel: music, sound and vibration switches and two volume sliders, kept in
// persistent fields shared by every settings panel of the run. Volumes are mixer levels in
// decibels; a switched-off group is held at -80 dB while its saved volume stays stored.
#include <vector>

#include "core/SField.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class AudioMixer;
class Slider;
class SceneObject;

class SettingsUI : public Component {
  STK_COMPONENT(SettingsUI)

 public:
  static constexpr float kMutedDb = -80.0f;
  static constexpr float kLoudestDb = 20.0f;

  static void Reflect(TypeBuilder<SettingsUI>& t);

  AudioMixer* mixer = nullptr;
  SceneObject* root = nullptr;
  std::vector<SceneObject*> Music;  // off look, on look
  Slider* MusicSlider = nullptr;
  std::vector<SceneObject*> Sound;
  Slider* SoundSlider = nullptr;
  std::vector<SceneObject*> Vibro;
  bool settingsActive = false;

  static SField<bool> MusicActive;
  static SField<bool> SoundActive;
  static SField<bool> VibroActive;
  static SField<float> MusicVolume;
  static SField<float> SoundVolume;

  void Awake() override;
  void Start() override;

  void ToggleSettings();
  void SetActiveSettings(bool active);
  void SetMusic(bool active);
  void SetSound(bool active);
  void SetVibro(bool active);
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);

  // A fresh run (tests start one per case).
  static void ResetStatics();

 private:
  static bool s_staticInit;
  static void OpenFields(float musicDb, float soundDb);
  static void AddDumpSection();
  float MixerLevel(const char* name) const;
  void SetMixer(const char* name, float dB);
  static void ShowLooks(const std::vector<SceneObject*>& looks, bool on);
  void Click();

  bool _inited = false;
};

}  // namespace stk
