#pragma once
// The catalogue of music and sound clips of the application. Its sounds go into the audio
// library when it is created (see SoundBank), so every entry has a clip of known length.
#include "audio/MusicData.h"
#include "audio/SoundsData.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class AudioData : public Component {
  STK_COMPONENT(AudioData)

 public:
  static void Reflect(TypeBuilder<AudioData>& t) {
    t.Field("Music", &AudioData::Music).Field("Sounds", &AudioData::Sounds);
  }

  MusicData Music;
  SoundsData Sounds;

  void Awake() override;
};

}  // namespace stk
