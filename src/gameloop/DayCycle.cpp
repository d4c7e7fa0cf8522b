/*
 * Keeps the day's clock and switches the level's objects from one day time to the next.
 */
#include "gameloop/DayCycle.h"

#include "platform/core/SceneObject.h"

namespace stk {

void DayCycle::Reset() {
  index_ = 0;
  time_ = 0;
  days_ = 0;
}

float DayCycle::StepEnd() const {
  // Counted from the time now, so read it once, as the day time begins: with Duration 30 it gives
  // 90 at time 60, but 100 at 70.
  return time_ + static_cast<float>(dayTimes_[static_cast<std::size_t>(index_)].Duration);
}

bool DayCycle::NextDayTime() {
  ++index_;
  if (index_ < static_cast<int>(dayTimes_.size())) return false;
  time_ = 0;
  ++days_;
  index_ = 0;
  return true;
}

void DayCycle::Show(int index) const {
  if (index < 0 || index >= static_cast<int>(dayTimes_.size())) return;
  for (const GameDayTime& d : dayTimes_) {
    for (SceneObject* o : d.Objects) {
      if (o) o->SetActive(false);
    }
  }
  const GameDayTime& day = dayTimes_[static_cast<std::size_t>(index)];
  for (SceneObject* o : day.Objects) {
    if (o) o->SetActive(true);
  }
  day.OnBegin.Invoke();
}

}  // namespace stk
