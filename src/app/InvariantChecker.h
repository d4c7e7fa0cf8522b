#pragma once
// Checks, at the end of every frame, what must hold however long the game is played: the
// stored number of citizens matches the citizen lists, every pool accounts for each copy it
// made, every worker is a living citizen, a citizen sent to defend stays busy at it until the
// wave is over, citizens aim only at zombies that are out, a building under construction is
// on the map with its countdown running, no zombie is out between waves and no wave lasts
// for ever, balances stay finite and never negative, live routines stay under a ceiling, and
// no citizen on its way somewhere stands still for a minute of game time.
//
// The first broken invariant is logged as one error line naming it, and the run is asked to
// end; the program then exits with a code of its own. Checking builds (STOCKADE_CHECKS) run
// it on every run of the program; tests drive CheckFrame directly.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "platform/core/Engine.h"

namespace stk {

class InvariantChecker {
 public:
  static constexpr std::size_t kMaxLiveRoutines = 4000;
  static constexpr double kStuckSeconds = 60;
  // Game time a wave may last before it counts as one that never ends.
  static constexpr double kMaxWaveSeconds = 15 * 60;

  InvariantChecker() = default;
  ~InvariantChecker() { Remove(); }
  InvariantChecker(const InvariantChecker&) = delete;
  InvariantChecker& operator=(const InvariantChecker&) = delete;

  // Hooks the checks on the engine's end of frame.
  void Install();
  void Remove();

  // Runs every check once; false when one is broken (it is then logged, once).
  bool CheckFrame();

  // Name of the first broken invariant; empty while all hold.
  const std::string& Broken() const { return broken_; }
  std::int64_t FramesChecked() const { return frames_; }
  int WavesSeen() const { return waves_; }
  double LongestWaveSeconds() const { return longestWave_; }
  std::size_t MostLiveRoutines() const { return mostRoutines_; }

 private:
  // Each returns false after reporting what broke.
  bool CheckCitizens();
  bool CheckDefenders();
  bool CheckConstructions();
  bool CheckPools();
  bool CheckWaves();
  bool CheckBalances();
  bool CheckRoutines();
  bool CheckStuckCitizens();
  bool Fail(const std::string& name, const std::string& detail);

  Engine::HookId hook_ = 0;
  bool installed_ = false;
  std::string broken_;
  std::int64_t frames_ = 0;
  bool waveOn_ = false;
  double waveSeconds_ = 0;
  int waves_ = 0;
  double longestWave_ = 0;
  std::size_t mostRoutines_ = 0;
  // Citizens seen defending during the wave that is on (compared by address only).
  std::set<const void*> defenders_;
};

}  // namespace stk
