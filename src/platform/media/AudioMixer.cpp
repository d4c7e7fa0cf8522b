/*
 * Keeps decibel levels by name and passes them to the audio device, where each sets the volume of
 * its group.
 */
#include "platform/media/AudioMixer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace stk {

STK_REGISTER_COMPONENT(AudioMixer)

AudioMixerParameter* AudioMixer::Find(std::string_view name) {
  for (AudioMixerParameter& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  for (const AudioMixerParameter& p : parameters) {
    if (p.name == name) {
      value = p.value;
      return true;
    }
  }
  return false;
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
  AudioMixerParameter* p = Find(name);
  if (!p) {
    Log::Error("Audio mixer has no exposed parameter '" + std::string(name) + "'", this);
    return false;
  }
  // NaN is refused before the store, so the old level stays in force; infinities pass this test.
  if (std::isnan(dB)) {
    Log::Error(
        "Audio mixer parameter '" + std::string(name) + "' set to a value that is not a number",
        this);
    return false;
  }
  p->value = dB;
  Apply(*p);
  return true;
}

void AudioMixer::Apply(const AudioMixerParameter& p) const {
  // Without a device the level is still kept in the parameter, and OnEnable sends it again. Where
  // two parameters share a group, the later in the list wins there.
  if (AudioDevice* device = Engine::Get().Service<AudioDevice>()) {
    device->SetGroupVolumeDb(static_cast<int>(p.group), p.value);
  }
}

void AudioMixer::OnEnable() {
  for (const AudioMixerParameter& p : parameters) Apply(p);
}

}  // namespace stk
