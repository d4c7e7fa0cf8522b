#pragma once
// The settings panel: music, sound and vibration switches and two volume sliders, kept in
// the stored settings (StoredSettings) shared by every settings panel of the run. Volumes are mixer
// levels in decibels; a switched-off group is held at -80 dB while its saved volume stays stored.
#include <vector>

#include "core/SField.h"
#include "core/StoredSettings.h"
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

  static inline SField<bool>& MusicActive = StoredSettings::MusicActive;
  static inline SField<bool>& SoundActive = StoredSettings::SoundActive;
  static inline SField<bool>& VibroActive = StoredSettings::VibroActive;
  static inline SField<float>& MusicVolume = StoredSettings::MusicVolume;
  static inline SField<float>& SoundVolume = StoredSettings::SoundVolume;

  void Awake() override;
  void Start() override;

  void ToggleSettings();
  void SetActiveSettings(bool active);
  void SetMusic(bool active);
  void SetSound(bool active);
  void SetVibro(bool active);
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);

 private:
  static inline bool& s_staticInit = StoredSettings::Opened;
  static void OpenFields(float musicDb, float soundDb);
  static void AddDumpSection();
  float MixerLevel(const char* name) const;
  void SetMixer(const char* name, float dB);
  static void ShowLooks(const std::vector<SceneObject*>& looks, bool on);
  void Click();

  bool _inited = false;
};

}  // namespace stk
