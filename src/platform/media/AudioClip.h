#pragma once
// A sound by name, as scene data holds it ("ButtonClick": "button_click"; null for none).
// The samples live in the AudioLibrary and are looked up when the clip is played, so scenes
// may load before the sounds are made.
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/reflect/Codec.h"

namespace stk {

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  // No clip set: what the game treats as a missing clip.
  bool IsEmpty() const { return name_.empty(); }
  explicit operator bool() const { return !IsEmpty(); }
  // The samples, or null when the clip is empty or the library has no such sound.
  const AudioClipData* Data() const;
  float Length() const;  // seconds; 0 without samples

  bool operator==(const AudioClip&) const = default;

 private:
  std::string name_;
};

template <>
struct Codec<AudioClip> : PlainCopy<AudioClip> {
  static void Read(const json& j, AudioClip& v, ReadContext& ctx);
  static json Write(const AudioClip& v, WriteContext& ctx);
};

}  // namespace stk
