/*
 * Plays a main clip and any number of overlapping one-shots through the audio device, which is
 * looked up on each use and may be absent. Start resolves the clip and returns a voice number:
 * Play keeps it in voice_, PlayOneShot in oneShots_. Update follows only the main voice, to count
 * time_ and to notice its end.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/media/AudioLibrary.h"

namespace stk {

STK_REGISTER_COMPONENT(AudioSource)

namespace {

AudioDevice* Device() { return Engine::Get().Service<AudioDevice>(); }

// NaN and infinities become 0, that is silence, since std::clamp would let NaN through.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

int AudioSource::Start(const AudioClip& which, float gain, bool looping) {
  AudioDevice* device = Device();
  if (which.IsEmpty() || !device) return AudioDevice::kNoVoice;
  const AudioClipData* data = which.Data();
  if (!data) {
    // Once per name: a scene that names a sound nobody made.
    if (AudioLibrary::Current().NoteMissing(which.Name())) {
      Log::Error("Audio clip '" + which.Name() + "' is not in the audio library", this);
    }
    return AudioDevice::kNoVoice;
  }
  return device->Play(*data, gain, looping, static_cast<int>(mixerGroup));
}

void AudioSource::Play() {
  AudioDevice* device = Device();
  // The old main voice is stopped first; once voice_ is overwritten, nothing here could stop it.
  if (device && voice_ != AudioDevice::kNoVoice) device->Stop(voice_);
  voice_ = Start(clip, Clamp01(volume), loop);
  time_ = 0;
  if (voice_ != AudioDevice::kNoVoice) WakeUpdates();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  PruneOneShots();
  // The scale has no upper limit: volume 0.5 with scale 3 asks for a gain of 1.5.
  float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  int voice = Start(oneShot, Clamp01(volume) * scale, false);
  if (voice != AudioDevice::kNoVoice) oneShots_.push_back(voice);
}

void AudioSource::Stop() {
  if (AudioDevice* device = Device()) {
    if (voice_ != AudioDevice::kNoVoice) device->Stop(voice_);
    for (int v : oneShots_) device->Stop(v);
  }
  voice_ = AudioDevice::kNoVoice;
  oneShots_.clear();
  time_ = 0;
}

bool AudioSource::IsPlaying() const {
  AudioDevice* device = Device();
  if (!device) return false;
  if (voice_ != AudioDevice::kNoVoice && device->IsPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [device](int v) { return device->IsPlaying(v); });
}

void AudioSource::PruneOneShots() {
  AudioDevice* device = Device();
  if (!device) {
    oneShots_.clear();
    return;
  }
  // Finished voices are dropped on each new one-shot, which keeps the list from growing without
  // end.
  std::erase_if(oneShots_, [device](int v) { return !device->IsPlaying(v); });
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  AudioDevice* device = Device();
  // Not playing: nothing to count until Play.
  if (!device || voice_ == AudioDevice::kNoVoice) {
    RestUpdates();
    return;
  }
  if (!device->IsPlaying(voice_)) {
    voice_ = AudioDevice::kNoVoice;
    time_ = 0;
    RestUpdates();
    return;
  }
  // Sound runs on the device's clock, not the game's time scale.
  time_ += ::stk::Time::UnscaledDeltaTime();
  float length = clip.Length();
  // A looping clip wraps, so 2.5 seconds into a 2 second clip reads 0.5; otherwise the time is
  // held at the clip's length.
  if (length > 0 && time_ >= length) time_ = loop ? std::fmod(time_, length) : length;
}

}  // namespace stk
