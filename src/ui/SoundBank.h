#pragma once
// The game's sounds, synthesized into the audio library at start-up: short interface
// clicks, building and combat sounds, and a few calm music loops. Mono, 22050 Hz.
#include <string>
#include <vector>

namespace stk {

class SoundBank {
 public:
  static constexpr int kSampleRate = 22050;

  // Adds every clip the scenes name; clips already in the library are left alone.
  static void AddAll();
  static std::vector<std::string> Names();
};

}  // namespace stk
