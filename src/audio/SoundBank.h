#pragma once
// The game's sounds, synthesized: short interface clicks, building and combat sounds, and a
// few calm music loops. Mono, 22050 Hz. They go into the audio library planned (length
// known, samples made by the first device that sounds them), so start-up makes none.
#include <string>
#include <vector>

namespace stk {

class SoundBank {
 public:
  static constexpr int kSampleRate = 22050;

  // Adds every clip the scenes name, planned; clips already in the library are left alone.
  static void AddAll();
  static std::vector<std::string> Names();
};

}  // namespace stk
