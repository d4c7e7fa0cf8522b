#pragma once
// A sound player on the audio source of its object: one-shots, random picks, loops and an
// endless cycle through a list. Missing clips and empty lists are skipped silently.
#include <vector>

#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class AudioSource;

class AudioController : public Component {
  STK_COMPONENT(AudioController)

 public:
  static void Reflect(TypeBuilder<AudioController>&) {}

  stk::AudioSource* AudioSource();

  // insert false: a one-shot over whatever plays; true: the source's own clip.
  void Play(const AudioClip& audioClip, bool insert = false);
  void PlayRand(const std::vector<AudioClip>& audioClips, bool insert = false);
  void PlayLoop(const AudioClip& audioClip);
  void CirclePlay(const std::vector<AudioClip>& audioClips, bool shuffle);
  void Stop();

  bool Cycling() const { return _circlePlayCor.IsRunning(); }
  // The cycle's order once shuffled (the list it repeats).
  const std::vector<AudioClip>& CycleOrder() const { return cycle_; }

 private:
  Routine C_CirclePlay(std::vector<AudioClip> audioClips, bool shuffle);

  stk::AudioSource* _audioSource = nullptr;
  RoutineHandle _circlePlayCor;
  std::vector<AudioClip> cycle_;
};

}  // namespace stk
