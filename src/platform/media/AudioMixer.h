#pragma once
// The mixer the settings panel turns: named float parameters in decibels, each the level of
// one group of the audio device ("Music" sets the music group, "Sound" the sound group by
// default). Levels reach the device when the mixer becomes active and on every change.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/media/AudioMixerParameter.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class AudioMixer : public Component {
  STK_COMPONENT(AudioMixer)
 public:
  static void Reflect(TypeBuilder<AudioMixer>& t) {
    t.Field("parameters", &AudioMixer::parameters);
  }

  std::vector<AudioMixerParameter> parameters{{"Music", AudioGroup::Music, 0},
                                              {"Sound", AudioGroup::Sound, 0}};

  // False (and an error line) for a name the mixer does not expose, or a value that is not
  // a number.
  bool SetFloat(std::string_view name, float dB);
  // False, leaving value alone, for an unknown name.
  bool GetFloat(std::string_view name, float& value) const;

  void OnEnable() override;

 private:
  AudioMixerParameter* Find(std::string_view name);
  void Apply(const AudioMixerParameter& p) const;
};

}  // namespace stk
