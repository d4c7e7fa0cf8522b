#pragma once
// Plays nothing but keeps a record of what would have played; used by headless runs, by
// tests, and by the desktop when no sound device opens.
//
// A one-shot voice counts as playing for its clip length of simulated time (Advance);
// a looping voice until it is stopped. The record keeps the most recent plays and stops
// only (at least kRecordKept of each), so a day of headless play does not grow it without end.
#include "platform/audio/AudioDevice.h"

#include <map>
#include <string>
#include <vector>

namespace stk {

struct AudioPlayRecord {
  int voice = AudioDevice::kNoVoice;
  std::string clip;
  float gain = 1.0f;
  bool loop = false;
  int group = 1;
};

class NullAudioDevice : public AudioDevice {
 public:
  static constexpr std::size_t kRecordKept = 1024;

  int Play(const AudioClipData& clip, float gainLinear, bool loop, int group) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetGroupVolumeDb(int group, float dB) override;
  float GroupVolumeDb(int group) const override { return groupDb_[ClampGroup(group)]; }

  // Moves simulated time on; one-shot voices end when their clip length has passed.
  void Advance(float seconds);

  // The most recent plays, oldest first (at least the last kRecordKept).
  const std::vector<AudioPlayRecord>& Plays() const { return plays_; }
  const std::vector<int>& Stops() const { return stops_; }
  int PlayingCount() const { return static_cast<int>(remaining_.size()); }
  void ClearRecords();

 private:
  std::vector<AudioPlayRecord> plays_;
  std::vector<int> stops_;
  std::map<int, float> remaining_;  // voice -> seconds left (infinite for loops)
  float groupDb_[kGroupCount] = {0.0f, 0.0f};
  int nextVoice_ = 1;
};

}  // namespace stk
