/*
 * Simulates playback without sound: Play numbers and logs each request, while remaining_ alone
 * decides which voices are playing. Play adds a voice to it, and Stop or Advance takes it out.
 */
#include "platform/audio/NullAudioDevice.h"

#include <limits>

namespace stk {

namespace {
// Drops the older half once a record holds twice what it keeps.
template <class T>
void Trim(std::vector<T>& record) {
  if (record.size() < 2 * NullAudioDevice::kRecordKept) return;
  // At 2048 entries this keeps the newest 1024, so the cost of shifting them is spread over many
  // calls.
  record.erase(record.begin(),
               record.end() - static_cast<std::ptrdiff_t>(NullAudioDevice::kRecordKept));
}
}  // namespace

int NullAudioDevice::Play(const AudioClipData& clip, float gainLinear, bool loop, int group) {
  const int voice = nextVoice_++;
  Trim(plays_);
  plays_.push_back({voice, clip.name, gainLinear, loop, ClampGroup(group)});
  const float length = loop ? std::numeric_limits<float>::infinity() : clip.LengthSeconds();
  // A one-shot clip of zero length is logged but never counts as playing.
  if (length > 0) remaining_[voice] = length;
  return voice;
}

void NullAudioDevice::Stop(int voice) {
  // Stopping a voice twice, or after its clip ran out, logs nothing.
  if (remaining_.erase(voice)) {
    Trim(stops_);
    stops_.push_back(voice);
  }
}

bool NullAudioDevice::IsPlaying(int voice) const { return remaining_.count(voice) != 0; }

void NullAudioDevice::SetGroupVolumeDb(int group, float dB) { groupDb_[ClampGroup(group)] = dB; }

void NullAudioDevice::Advance(float seconds) {
  for (auto it = remaining_.begin(); it != remaining_.end();) {
    it->second -= seconds;
    it = it->second <= 0 ? remaining_.erase(it) : std::next(it);
  }
}

void NullAudioDevice::ClearRecords() {
  plays_.clear();
  stops_.clear();
}

}  // namespace stk
