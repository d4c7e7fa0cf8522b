#pragma once
// How a run of frames ended.
#include <string>

namespace stk {

struct RunOutcome {
  static constexpr int kOk = 0;
  static constexpr int kBadInput = 2;         // bad arguments or data, refused before running
  static constexpr int kScriptFailed = 3;     // a script command could not be carried out
  static constexpr int kInvariantBroken = 4;  // checking builds: the game broke an invariant
  static constexpr int kReplayDiffers = 5;    // --replay ended elsewhere than the recording

  int exitCode = kOk;
  std::string message;  // for stderr, empty on a normal end
};

}  // namespace stk
