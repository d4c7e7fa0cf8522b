#pragma once
// The game's UTC clock. Real mode reads the system clock; simulated mode (headless runs)
// counts from a fixed start plus the real game-loop seconds the engine reports, so that a
// run with the same start and the same frames sees the same times.
#include <functional>

#include "platform/services/DateTime.h"

namespace stk {

class UtcClock {
 public:
  // Starts in real mode.
  UtcClock() = default;

  static DateTime SystemNow();

  void SetReal() { elapsed_ = nullptr; }
  // elapsedSeconds returns the real seconds of game loop since the start.
  void SetSimulated(DateTime start, std::function<double()> elapsedSeconds) {
    start_ = start;
    elapsed_ = std::move(elapsedSeconds);
  }
  bool IsSimulated() const { return static_cast<bool>(elapsed_); }

  // Moves the clock on without frames: a simulated stay in the background, during which
  // the world's time goes on while the game's does not.
  void Skip(double seconds) { skipped_ += seconds; }

  DateTime Now() const {
    return (elapsed_ ? start_.AddSeconds(elapsed_()) : SystemNow()).AddSeconds(skipped_);
  }

 private:
  DateTime start_;
  double skipped_ = 0;
  std::function<double()> elapsed_;
};

}  // namespace stk
