#pragma once
// A built-in player for long unattended runs (--autoplay): every few seconds of game time it
// does what a patient player does with the panels: raises every building whose next stage it
// can afford and whose requirements pass, buys the upgrades it can afford, puts free
// citizens to work where there are empty worker slots, and between waves repairs the wall
// sections it can pay for. It uses the same operations the panel buttons call and the same
// conditions that make those buttons pressable. Every 45 minutes it closes and opens the level
// again, as a player coming back to the game would (that is also when the town's dead are
// replaced once every building stands at its last stage).
//
// Every five minutes of game time it logs what it has done and the resident memory of the
// process, so a long run can be followed and its memory compared over the run.
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"

namespace stk {

class Building;

class AutoPlayer {
 public:
  static constexpr double kDecisionSeconds = 5;
  static constexpr double kReportSeconds = 300;
  static constexpr double kReopenSeconds = 45 * 60;

  AutoPlayer() = default;
  // False: broken wall sections are left as they are (a balance run's town without repairs).
  bool repairs = true;
  ~AutoPlayer() { Remove(); }
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Plays at the input phase of every frame, where a finger's presses are handled.
  void Install();
  void Remove();

  // One frame's worth: counts game time and decides when a decision is due.
  void Step(double gameStep);
  // One round of decisions over every building of the level.
  void Decide();

  // Logs what has been done so far and the resident memory.
  void Report();

  int StagesBought() const { return stages_; }
  int UpgradesBought() const { return upgrades_; }
  int WorkersPlaced() const { return workers_; }
  int WallsRepaired() const { return repairs_; }
  int LevelOpenings() const { return reopened_; }
  int WavesSeen() const { return waves_; }

 private:
  bool TryRaise(Building& building);
  int BuyUpgrades(Building& building);
  int Staff(Building& building);
  void RepairWalls();
  void Reopen();

  Engine::HookId hook_ = 0;
  bool installed_ = false;
  double sinceDecision_ = 0;
  double played_ = 0;
  double nextReport_ = kReportSeconds;
  double nextReopen_ = kReopenSeconds;
  int stages_ = 0;
  int upgrades_ = 0;
  int workers_ = 0;
  int repairs_ = 0;
  int reopened_ = 0;
  int waves_ = 0;
  bool waveOn_ = false;
};

}  // namespace stk
