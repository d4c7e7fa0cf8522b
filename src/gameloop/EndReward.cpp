#include "gameloop/EndReward.h"

#include <string>

#include "economy/Currency.h"
#include "economy/Economic.h"

namespace stk {

void EndReward::Init(int level) {
  _state.Init("END_" + std::to_string(level), 0);
  // An edited save beyond the known states is kept to the nearest one.
  _state.KeepWithin(0, static_cast<int>(State::Paid));
}

void EndReward::Reach(bool win) {
  if (Paid()) return;
  _state.SetValue(static_cast<int>(win ? State::OwedWin : State::OwedLoss));
}

bool EndReward::Collect(Economic& economic) {
  if (!Owed()) return false;
  Currency* currency = economic.Get(kCurrency);
  if (!currency) return false;
  // Stored as paid first: a run that stops between the two writes loses the reward rather
  // than paying it twice.
  _state.SetValue(static_cast<int>(State::Paid));
  currency->Add(kAmount);
  return true;
}

}  // namespace stk
