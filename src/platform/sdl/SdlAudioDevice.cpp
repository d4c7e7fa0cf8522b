#include "platform/sdl/SdlAudioDevice.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace stk {

SdlAudioDevice::SdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No sound device (") + SDL_GetError() + "); playing silently");
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info(std::string("No sound device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&deviceRate_, &format, &deviceChannels_);
  Mix_AllocateChannels(kChannels);
  voices_.assign(kChannels, Voice{});
  opened_ = true;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (!opened_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Mono in, the device's channel count and rate out, resampled linearly: clips are short
// generated effects, where better filters would not be heard.
// A planned clip is made here, on its first play, and only its converted form is kept.
std::vector<std::int16_t> SdlAudioDevice::Convert(const AudioClipData& clip) const {
  const std::size_t count = clip.SampleCount();
  const std::vector<float> made = clip.MakeSamples();
  const std::vector<float>& floats = clip.Planned() ? made : clip.samples;
  auto sample = [&](std::size_t i) {
    const float v = floats.empty() ? clip.samples16[i] / 32768.0f : floats[i];
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
  };
  const double step = static_cast<double>(clip.sampleRate) / deviceRate_;
  const auto frames = static_cast<std::size_t>(static_cast<double>(count) / step);
  std::vector<std::int16_t> out;
  out.reserve(frames * static_cast<std::size_t>(deviceChannels_));
  for (std::size_t f = 0; f < frames; ++f) {
    const double at = static_cast<double>(f) * step;
    const auto i = static_cast<std::size_t>(at);
    const float t = static_cast<float>(at - static_cast<double>(i));
    const float v = sample(i) * (1 - t) + (i + 1 < count ? sample(i + 1) : 0.0f) * t;
    const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    for (int c = 0; c < deviceChannels_; ++c) out.push_back(s);
  }
  return out;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipData& clip) {
  if (clip.sampleRate <= 0 || clip.SampleCount() == 0) return nullptr;
  const std::string key =
      clip.name + "#" + std::to_string(clip.SampleCount()) + "#" + std::to_string(clip.sampleRate);
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second.chunk;
  Chunk chunk;
  chunk.pcm = Convert(clip);
  if (chunk.pcm.empty()) return nullptr;
  chunk.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk.pcm.data()),
                                  static_cast<Uint32>(chunk.pcm.size() * sizeof(std::int16_t)));
  if (!chunk.chunk) return nullptr;
  // The vector's buffer does not move when the Chunk is moved into the map.
  return chunks_.emplace(key, std::move(chunk)).first->second.chunk;
}

int SdlAudioDevice::Play(const AudioClipData& clip, float gainLinear, bool loop, int group) {
  if (!opened_) return fallback_.Play(clip, gainLinear, loop, group);
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return kNoVoice;
  // The channel's volume is set before it plays: the mixer thread must never mix the first
  // buffer of a muted sound at the previous voice's level.
  int channel = 0;
  while (channel < kChannels && Mix_Playing(channel) != 0) ++channel;
  if (channel == kChannels) return kNoVoice;  // every channel is busy
  voices_[channel] = {nextVoice_++, std::max(gainLinear, 0.0f), ClampGroup(group)};
  // Started while the voices are held: held too, and silent until then (the mixer may run
  // between the start and the hold).
  if (paused_) {
    Mix_Volume(channel, 0);
  } else {
    ApplyVolume(channel);
  }
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
    voices_[channel] = Voice{};
    return kNoVoice;
  }
  if (paused_) {
    Mix_Pause(channel);
    ApplyVolume(channel);
  }
  return voices_[channel].id;
}

int SdlAudioDevice::ChannelOf(int voice) const {
  if (voice == kNoVoice) return -1;
  for (int c = 0; c < static_cast<int>(voices_.size()); ++c)
    if (voices_[c].id == voice) return c;
  return -1;
}

void SdlAudioDevice::Stop(int voice) {
  if (!opened_) return fallback_.Stop(voice);
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  voices_[channel] = Voice{};
}

bool SdlAudioDevice::IsPlaying(int voice) const {
  if (!opened_) return fallback_.IsPlaying(voice);
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::ApplyVolume(int channel) {
  const Voice& v = voices_[channel];
  // The mixer cannot amplify: levels above 0 dB are played at full volume.
  const float level = std::clamp(v.gain * DbToGain(groupDb_[v.group]), 0.0f, 1.0f);
  Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::SetGroupVolumeDb(int group, float dB) {
  groupDb_[ClampGroup(group)] = dB;
  if (!opened_) return fallback_.SetGroupVolumeDb(group, dB);
  for (int c = 0; c < static_cast<int>(voices_.size()); ++c)
    if (voices_[c].id != kNoVoice && voices_[c].group == ClampGroup(group)) ApplyVolume(c);
}

void SdlAudioDevice::SetPaused(bool paused) {
  paused_ = paused;
  if (!opened_) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

}  // namespace stk
