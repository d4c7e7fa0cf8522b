/*
 * Plays clips through the AudioSource component of its own object, found on first use and then
 * remembered. CirclePlay calls Stop before it starts the C_CirclePlay coroutine, so two cycles do
 * not overlap; Stop silences the source and ends the coroutine. Without a source the play calls do
 * nothing, while a running cycle keeps its timing.
 */
#include "audio/AudioController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/media/AudioSource.h"
#include "platform/services/Random.h"

namespace stk {

namespace {

int RandomIndex(int count) {
  // PlayRand uses the result as an index, so count itself must not come back. Without a Random
  // service the first clip is picked.
  if (auto* r = Engine::Get().Service<Random>()) return r->Range(0, count);
  return 0;
}

float RandomValue() {
  if (auto* r = Engine::Get().Service<Random>()) return r->Value();
  // With equal keys the stable sort leaves the list in its given order.
  return 0;
}

}  // namespace

AudioSource* AudioController::AudioSource() {
  if (!_audioSource) _audioSource = Object()->GetComponent<stk::AudioSource>();
  return _audioSource;
}

void AudioController::Play(const AudioClip& audioClip, bool insert) {
  stk::AudioSource* source = AudioSource();
  if (!audioClip || !source) return;
  if (!insert) {
    source->PlayOneShot(audioClip);
    return;
  }
  source->clip = audioClip;
  source->Play();
}

void AudioController::PlayRand(const std::vector<AudioClip>& audioClips, bool insert) {
  if (audioClips.empty()) return;
  int i = RandomIndex(static_cast<int>(audioClips.size()));
  Play(audioClips[static_cast<std::size_t>(i)], insert);
}

void AudioController::PlayLoop(const AudioClip& audioClip) {
  stk::AudioSource* source = AudioSource();
  if (!audioClip || !source) return;
  source->loop = true;
  source->clip = audioClip;
  source->Play();
}

void AudioController::CirclePlay(const std::vector<AudioClip>& audioClips, bool shuffle) {
  if (audioClips.empty()) return;
  Stop();
  _circlePlayCor = StartRoutine(C_CirclePlay(audioClips, shuffle));
}

void AudioController::Stop() {
  if (stk::AudioSource* source = AudioSource()) source->Stop();
  if (_circlePlayCor.IsRunning()) StopRoutine(_circlePlayCor);
}

// Shuffled once, by a random key per clip; the order then repeats unchanged. The waits are
// real time so the music goes on while the game is frozen.
Routine AudioController::C_CirclePlay(std::vector<AudioClip> audioClips, bool shuffle) {
  if (shuffle) {
    std::vector<std::pair<float, AudioClip>> keyed;
    for (auto& c : audioClips) keyed.emplace_back(RandomValue(), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) audioClips[i] = keyed[i].second;
  }
  cycle_ = audioClips;
  std::size_t index = 0;
  while (true) {
    // The reference holds across the waits because the list is the coroutine's own copy.
    const AudioClip& clip = audioClips[index];
    if (stk::AudioSource* source = AudioSource()) source->PlayOneShot(clip);
    // Suspends at least once per clip, so a clip of length 0 cannot keep this endless loop inside
    // one frame.
    co_await NextFrame();
    co_await RealSeconds(clip.Length());
    // Three clips give 0, 1, 2, 0; CirclePlay has already turned away an empty list, which would
    // divide by zero here.
    index = (index + 1) % audioClips.size();
  }
}

STK_REGISTER_COMPONENT(AudioController)

}  // namespace stk
