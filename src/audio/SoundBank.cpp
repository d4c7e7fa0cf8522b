#include "audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>

#include "platform/audio/AudioDevice.h"
#include "platform/media/AudioLibrary.h"

namespace stk {

namespace {

constexpr float kTau = 6.2831853f;

// Makes a clip's samples (as many as asked). Each call starts afresh, noise included, so a
// clip made twice is the same clip.
using Maker = std::function<std::vector<float>(std::size_t count)>;

// A deterministic noise source: the same clip on every run.
float Noise(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

template <class Voice>
std::vector<float> Render(std::size_t count, Voice voice) {
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / SoundBank::kSampleRate;
    samples[i] = std::clamp(voice(t), -1.0f, 1.0f);
  }
  return samples;
}

// A tone gliding from f0 to f1 with an exponential decay.
Maker Blip(float f0, float f1, float length, float decay, float gain) {
  return [=](std::size_t count) {
    return Render(count, [=](float t) {
      float f = f0 + (f1 - f0) * (t / length);
      return gain * std::exp(-decay * t) * std::sin(kTau * f * t);
    });
  };
}

Maker Thud(float freq, float noiseMix, float decay, std::uint32_t seed) {
  return [=](std::size_t count) {
    std::uint32_t state = seed;
    return Render(count, [&](float t) {
      float body = std::sin(kTau * freq * t * (1.0f - 0.4f * t));
      return 0.8f * std::exp(-decay * t) * ((1 - noiseMix) * body + noiseMix * Noise(state));
    });
  };
}

Maker Growl(float base, std::uint32_t seed) {
  return [=](std::size_t count) {
    std::uint32_t state = seed;
    return Render(count, [&](float t) {
      float wobble = 1.0f + 0.15f * std::sin(kTau * 6.0f * t);
      float saw = std::fmod(base * wobble * t, 1.0f) * 2.0f - 1.0f;
      float env = std::sin(3.14159f * std::min(t / 0.9f, 1.0f));
      return 0.45f * env * (0.7f * saw + 0.3f * Noise(state));
    });
  };
}

// A slow loop of soft chords: four bars of a simple progression, each bar a chord of three
// partials over its root and a plucked octave on every quarter.
struct MusicLoop {
  std::vector<float> roots;
  float bar = 2.0f;
};

// Rendered a bar at a time: within a bar every partial keeps its frequency, so it comes from
// a phasor turned by a fixed step rather than from a sine per sample (the loops are most of
// the game's samples).
void RenderMusic(const MusicLoop& loop, std::vector<float>& out) {
  constexpr double kRatios[4] = {1.0, 1.25, 1.5, 2.0};
  const double rate = SoundBank::kSampleRate;
  const double bar = loop.bar;
  std::size_t n = out.size();
  for (std::size_t i = 0; i < n;) {
    auto barIndex = static_cast<std::size_t>(static_cast<double>(i) / rate / bar);
    double barStart = static_cast<double>(barIndex) * bar;
    auto end = static_cast<std::size_t>(std::ceil((barStart + bar) * rate));
    end = std::clamp(end, i + 1, n);
    double root = loop.roots[barIndex % loop.roots.size()];
    double t0 = static_cast<double>(i) / rate;
    std::complex<double> phase[4], step[4];
    for (int k = 0; k < 4; ++k) {
      double w = kTau * root * kRatios[k];
      phase[k] = std::polar(1.0, w * t0);
      step[k] = std::polar(1.0, w / rate);
    }
    for (; i < end; ++i) {
      double local = static_cast<double>(i) / rate - barStart;
      double env = std::min(local * 4.0, 1.0) * std::min((bar - local) * 4.0, 1.0);
      double chord = phase[0].imag() + 0.6 * phase[1].imag() + 0.5 * phase[2].imag();
      double pluck = std::exp(-8.0 * std::fmod(local, bar / 4)) * phase[3].imag();
      out[i] = static_cast<float>(std::clamp(0.12 * env * chord + 0.08 * pluck, -1.0, 1.0));
      for (int k = 0; k < 4; ++k) phase[k] *= step[k];
    }
  }
}

// A music loop, rendered into `count` samples.
Maker Music(MusicLoop loop) {
  return [loop](std::size_t count) {
    std::vector<float> samples(count);
    RenderMusic(loop, samples);
    return samples;
  };
}

struct Entry {
  const char* name;
  float seconds;
  Maker make;
};

std::vector<Entry> Entries() {
  return {
      {"button_click", 0.08f, Blip(1400, 900, 0.08f, 40, 0.5f)},
      {"fail_interaction", 0.3f, Blip(320, 180, 0.3f, 8, 0.5f)},
      {"success_interaction", 0.35f, Blip(660, 1320, 0.35f, 6, 0.45f)},
      {"build_start", 0.4f, Thud(140, 0.5f, 9, 11)},
      {"build_end", 0.6f, Blip(520, 1040, 0.6f, 4, 0.45f)},
      {"open_menu", 0.15f, Blip(700, 1000, 0.15f, 18, 0.4f)},
      {"melee_hit_1", 0.2f, Thud(110, 0.6f, 20, 21)},
      {"melee_hit_2", 0.2f, Thud(90, 0.7f, 22, 22)},
      {"shoot_1", 0.3f, Thud(60, 0.9f, 14, 31)},
      {"shoot_2", 0.3f, Thud(70, 0.85f, 15, 32)},
      {"zombie_arrr_1", 0.9f, Growl(70, 41)},
      {"zombie_arrr_2", 0.9f, Growl(85, 42)},
      {"zombie_die_1", 0.7f, Growl(55, 51)},
      {"citizen_die_1", 0.6f, Blip(420, 160, 0.6f, 5, 0.4f)},
      {"music_simple_1", 8.0f, Music({{220, 174.6f, 261.6f, 196}, 2.0f})},
      {"music_simple_2", 8.0f, Music({{196, 246.9f, 220, 164.8f}, 2.0f})},
      {"music_zombie_wave_1", 6.0f, Music({{110, 116.5f, 110, 103.8f}, 1.5f})},
  };
}

}  // namespace

// The clips go in planned: their lengths are known at once, their samples are made by the
// first device that sounds them (a headless run never does).
void SoundBank::AddAll() {
  AudioLibrary& library = AudioLibrary::Current();
  for (Entry& e : Entries()) {
    if (library.Contains(e.name)) continue;
    AudioClipData clip;
    clip.name = e.name;
    clip.sampleRate = kSampleRate;
    clip.plannedCount = static_cast<std::size_t>(e.seconds * kSampleRate);
    clip.make = std::move(e.make);
    library.Add(std::move(clip));
  }
}

std::vector<std::string> SoundBank::Names() {
  std::vector<std::string> names;
  for (const Entry& e : Entries()) names.emplace_back(e.name);
  return names;
}

}  // namespace stk
