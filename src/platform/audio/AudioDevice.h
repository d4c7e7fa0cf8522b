#pragma once
// Sound output as the engine sees it: clips of PCM samples played on voices, each voice in
// one of two mixer groups whose levels are set in decibels (-80 dB or below is silence).
//
// The engine's audio sources call Play/Stop/IsPlaying; the settings panel's mixer sets the
// "Music" and "Sound" group levels. Back ends: SdlAudioDevice (speakers) and
// NullAudioDevice (silent, records every call for tests).
#include <cstdint>
#include <string>
#include <vector>

namespace stk {

// A clip as generated at start-up or loaded by a tool: mono PCM, either float samples in
// [-1, 1] or 16-bit integers (whichever is filled; float wins when both are).
struct AudioClipData {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  std::vector<std::int16_t> samples16;

  std::size_t SampleCount() const { return samples.empty() ? samples16.size() : samples.size(); }
  float LengthSeconds() const {
    return sampleRate > 0 ? static_cast<float>(SampleCount()) / sampleRate : 0.0f;
  }
};

enum class AudioGroup : int { Music = 0, Sound = 1 };

class AudioDevice {
 public:
  static constexpr int kNoVoice = 0;  // Play's answer when nothing could be played
  static constexpr float kSilentDb = -80.0f;
  static constexpr int kGroupCount = 2;

  virtual ~AudioDevice() = default;

  // Starts the clip; returns a voice id (> 0) or kNoVoice. gainLinear scales the clip on
  // top of its group's level. group: 0 Music, 1 Sound (others are treated as Sound).
  virtual int Play(const AudioClipData& clip, float gainLinear, bool loop, int group) = 0;
  virtual void Stop(int voice) = 0;           // unknown or finished voices are ignored
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetGroupVolumeDb(int group, float dB) = 0;
  virtual float GroupVolumeDb(int group) const = 0;

  // -80 dB and below (and NaN) are silence; above 0 dB amplifies.
  static float DbToGain(float dB);
  static int ClampGroup(int group) { return group == 0 ? 0 : 1; }
};

}  // namespace stk
