#pragma once
// The level's clock of day times: which day time is on, how far the day has come, and how
// many whole days have passed. The level's GameScript owns one and moves it on each frame
// (GameScript::C_Time), holding it while a wave is on.
#include <vector>

#include "gameloop/GameDayTime.h"

namespace stk {

class DayCycle {
 public:
  explicit DayCycle(const std::vector<GameDayTime>& dayTimes) : dayTimes_(dayTimes) {}

  float Time() const { return time_; }
  void SetTime(float t) { time_ = t; }
  int Days() const { return days_; }
  void SetDays(int d) { days_ = d; }
  int Index() const { return index_; }

  // Back to the first day time of day 0.
  void Reset();
  // The day's time at which the current day time ends.
  float StepEnd() const;
  void Advance(float seconds) { time_ += seconds; }
  // On to the next day time; after the last one a new day starts, and true is returned.
  bool NextDayTime();
  // Shows the objects of day time `index` (and hides those of the others), then raises its
  // OnBegin. An index outside the table does nothing.
  void Show(int index) const;

 private:
  const std::vector<GameDayTime>& dayTimes_;
  float time_ = 0;
  int days_ = 0;
  int index_ = 0;
};

}  // namespace stk
