#include "ui/screen/SettingsUI.h"

#include "audio/AudioController.h"
#include "audio/AudioData.h"
#include "core/MainScript.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/media/AudioMixer.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Slider.h"

namespace stk {

void SettingsUI::Reflect(TypeBuilder<SettingsUI>& t) {
  t.Field("mixer", &SettingsUI::mixer)
      .Field("root", &SettingsUI::root)
      .Field("Music", &SettingsUI::Music)
      .Field("MusicSlider", &SettingsUI::MusicSlider)
      .Field("Sound", &SettingsUI::Sound)
      .Field("SoundSlider", &SettingsUI::SoundSlider)
      .Field("Vibro", &SettingsUI::Vibro)
      .Field("settingsActive", &SettingsUI::settingsActive)
      .Method("ToggleSettings", &SettingsUI::ToggleSettings)
      .Method("SetActiveSettings", &SettingsUI::SetActiveSettings)
      .Method("SetMusic", &SettingsUI::SetMusic)
      .Method("SetSound", &SettingsUI::SetSound)
      .Method("SetVibro", &SettingsUI::SetVibro)
      .Method("SetMusicVolume", &SettingsUI::SetMusicVolume)
      .Method("SetSoundVolume", &SettingsUI::SetSoundVolume);
}

void SettingsUI::OpenFields(float musicDb, float soundDb) {
  MusicActive.Init("MusicActive", true);
  SoundActive.Init("SoundActive", true);
  VibroActive.Init("VibroActive", true);
  MusicVolume.Init("MusicVolume", musicDb);
  SoundVolume.Init("SoundVolume", soundDb);
  // A mixer level is muted at -80 dB and goes up to +20 dB.
  MusicVolume.KeepWithin(kMutedDb, kLoudestDb);
  SoundVolume.KeepWithin(kMutedDb, kLoudestDb);
  s_staticInit = true;
  AddDumpSection();
}

void SettingsUI::AddDumpSection() {
  StateDump::AddSection("settings", [] {
    nlohmann::ordered_json j;
    j["musicActive"] = MusicActive.Value();
    j["soundActive"] = SoundActive.Value();
    j["vibroActive"] = VibroActive.Value();
    j["musicVolume"] = MusicVolume.Value();
    j["soundVolume"] = SoundVolume.Value();
    return j;
  });
}

// The first panel of the run opens the fields, with the mixer's own levels as defaults.
void SettingsUI::Awake() {
  if (!s_staticInit) OpenFields(MixerLevel("Music"), MixerLevel("Sound"));
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(MusicVolume.Value());
  if (SoundSlider) SoundSlider->SetValueWithoutNotify(SoundVolume.Value());
  // A group the player switched off is muted before anything of the scene starts to play
  // (the music starts with the application object); Start applies the switches in full.
  if (!MusicActive.Value()) SetMixer("Music", kMutedDb);
  if (!SoundActive.Value()) SetMixer("Sound", kMutedDb);
}

// Switches are applied silently here: _inited is still false.
void SettingsUI::Start() {
  SetMusic(MusicActive.Value());
  SetSound(SoundActive.Value());
  SetVibro(VibroActive.Value());
  SetActiveSettings(false);
  _inited = true;
}

void SettingsUI::ToggleSettings() {
  SetActiveSettings(!settingsActive);
  Click();
}

void SettingsUI::SetActiveSettings(bool active) {
  settingsActive = active;
  if (root) root->SetActive(active);
}

// Switching music off gives no feedback; switching it on does.
void SettingsUI::SetMusic(bool active) {
  ShowLooks(Music, active);
  MusicActive.SetValue(active);
  SetMixer("Music", active ? MusicVolume.Value() : kMutedDb);
  if (active && _inited) Click();
}

// The click comes both ways (switched off, its own group is already muted).
void SettingsUI::SetSound(bool active) {
  ShowLooks(Sound, active);
  SoundActive.SetValue(active);
  SetMixer("Sound", active ? SoundVolume.Value() : kMutedDb);
  if (_inited) Click();
}

void SettingsUI::SetVibro(bool active) {
  ShowLooks(Vibro, active);
  VibroActive.SetValue(active);
  if (auto* haptics = Engine::Get().Service<Haptics>()) haptics->SetEnabled(active);
  if (_inited) Click();
}

void SettingsUI::SetMusicVolume(float volume) {
  MusicVolume.SetValue(volume);
  if (MusicActive.Value()) SetMixer("Music", volume);
}

void SettingsUI::SetSoundVolume(float volume) {
  SoundVolume.SetValue(volume);
  if (SoundActive.Value()) SetMixer("Sound", volume);
}

float SettingsUI::MixerLevel(const char* name) const {
  float level = 0;
  if (mixer) mixer->GetFloat(name, level);
  return level;
}

void SettingsUI::SetMixer(const char* name, float dB) {
  if (mixer) mixer->SetFloat(name, dB);
}

void SettingsUI::ShowLooks(const std::vector<SceneObject*>& looks, bool on) {
  if (looks.size() > 0 && looks[0]) looks[0]->SetActive(!on);
  if (looks.size() > 1 && looks[1]) looks[1]->SetActive(on);
}

void SettingsUI::Click() {
  if (auto* haptics = Engine::Get().Service<Haptics>()) haptics->LightTap();
  MainScript* main = MainScript::Instance;
  if (main && main->SoundsController && main->AudioData) {
    main->SoundsController->Play(main->AudioData->Sounds.ButtonClick);
  }
}

STK_REGISTER_COMPONENT(SettingsUI)

}  // namespace stk
