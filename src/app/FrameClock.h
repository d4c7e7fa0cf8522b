#pragma once
// How much time one frame of a window run counts. A scripted run counts exactly 1/60 s a
// frame, as a headless run does, so both end in the same state. A free run counts the time
// the frame really took, but never more than kMaxStep: a slow frame (a level loaded in one
// go, the window dragged, a busy machine) then slows the game down for a moment instead of
// making it leap, so neither game time nor what counts real time (camera flights, the
// tutorial's pauses, the music cycle) jumps ahead in one frame.
#include <algorithm>

#include "app/HeadlessRunner.h"

namespace stk {

class FrameClock {
 public:
  // The engine cuts a frame's game time to the same length.
  static constexpr double kMaxStep = 1.0 / 3.0;

  static double Step(double elapsedSeconds, bool scripted) {
    if (scripted) return HeadlessRunner::kFrameStep;
    return std::clamp(elapsedSeconds, 0.0, kMaxStep);
  }
};

}  // namespace stk
