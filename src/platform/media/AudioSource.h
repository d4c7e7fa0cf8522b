#pragma once
// A sound emitter on an object, playing through the engine's audio device in one mixer
// group. It has its own clip (Play, loop, Stop) and can overlay one-shots (PlayOneShot).
// Sounds stop when the object is deactivated. Without an audio device nothing plays.
#include <vector>

#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioGroupNames.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class AudioSource : public Component {
  STK_COMPONENT(AudioSource)
 public:
  static void Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mixerGroup", &AudioSource::mixerGroup)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
  }

  AudioClip clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnAwake = false;
  AudioGroup mixerGroup = AudioGroup::Sound;

  // Plays the own clip from its start, replacing what the own clip played.
  void Play();
  // Overlays a clip at volume x volumeScale; it does not touch the own clip.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  // Stops the own clip and every one-shot.
  void Stop();
  // The own clip or a one-shot is sounding.
  bool IsPlaying() const;
  // Seconds into the own clip (real time; wraps when looping); 0 when stopped.
  float Time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int Start(const AudioClip& which, float gain, bool looping);
  void PruneOneShots();

  int voice_ = 0;
  std::vector<int> oneShots_;
  float time_ = 0;
};

}  // namespace stk
