#pragma once
// A float the audio mixer exposes by name, in decibels, and the group it sets.
#include <string>

#include "platform/media/AudioGroupNames.h"

namespace stk {

struct AudioMixerParameter {
  std::string name;
  AudioGroup group = AudioGroup::Sound;
  float value = 0;  // dB; -80 and below is silence

  static void Reflect(RecordBuilder<AudioMixerParameter>& r) {
    r.Field("name", &AudioMixerParameter::name)
        .Field("group", &AudioMixerParameter::group)
        .Field("value", &AudioMixerParameter::value);
  }
};

}  // namespace stk
