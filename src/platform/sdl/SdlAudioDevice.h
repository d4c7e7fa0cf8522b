#pragma once
// Sound through SDL_mixer: each clip becomes a mixer chunk (converted once to the device's
// rate and channel count, then kept), each voice one mixer channel whose volume is the
// voice's gain times its group's level.
//
// When no sound device can be opened the game goes on silently: one log line, and from then
// on the calls go to a NullAudioDevice (so voices still start, run their length and stop).
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace stk {

class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr int kChannels = 32;

  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Opened() const { return opened_; }
  // Holds every voice where it is while the app is in the background, and lets them go on
  // when it is back: a phone's game is silent while it is not seen.
  void SetPaused(bool paused);
  // Moves the silent stand-in's clock on (once a frame), so that its one-shots end after
  // their length as real ones do; nothing to do with a real device.
  void Advance(float seconds) {
    if (!opened_) fallback_.Advance(seconds);
  }

  int Play(const AudioClipData& clip, float gainLinear, bool loop, int group) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetGroupVolumeDb(int group, float dB) override;
  float GroupVolumeDb(int group) const override { return groupDb_[ClampGroup(group)]; }

 private:
  struct Chunk {
    std::vector<std::int16_t> pcm;  // SDL_mixer plays from this buffer in place
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int id = kNoVoice;
    float gain = 1.0f;
    int group = 1;
  };

  Mix_Chunk* ChunkFor(const AudioClipData& clip);
  std::vector<std::int16_t> Convert(const AudioClipData& clip) const;
  int ChannelOf(int voice) const;
  void ApplyVolume(int channel);

  bool opened_ = false;
  bool paused_ = false;
  int deviceRate_ = 44100;
  int deviceChannels_ = 2;
  NullAudioDevice fallback_;
  std::map<std::string, Chunk> chunks_;
  std::vector<Voice> voices_;  // by mixer channel
  float groupDb_[kGroupCount] = {0.0f, 0.0f};
  int nextVoice_ = 1;
};

}  // namespace stk
