#pragma once
// The reward of a level's end: owed from the moment the level ends, paid once when the
// player closes the end screen, and remembered in the save so that no later close, new
// end or new run pays it again. A run that stops while the reward is still owed shows the
// end screen again at the next start, so a reward that was shown is never lost.
#include "core/SField.h"
#include "economy/CurrencyType.h"

namespace stk {

class Economic;

class EndReward {
 public:
  // The amount the end screen shows, in the currency whose icon it draws (the first one).
  static constexpr int kAmount = 66;
  static constexpr CurrencyType kCurrency = CurrencyType::Food;

  // Stored under "END_{level}".
  enum class State { NotEnded = 0, OwedWin = 1, OwedLoss = 2, Paid = 3 };

  void Init(int level);
  // The level has ended: the reward becomes owed unless it has been paid already.
  void Reach(bool win);
  bool Owed() const { return Current() == State::OwedWin || Current() == State::OwedLoss; }
  bool Paid() const { return Current() == State::Paid; }
  // The outcome of the end still waiting to be closed.
  bool OwedWin() const { return Current() == State::OwedWin; }
  // Pays the owed reward into the economy and stores it as paid; false (and nothing paid)
  // when nothing is owed or there is no such currency.
  bool Collect(Economic& economic);

  State Current() const { return static_cast<State>(_state.Value()); }

 private:
  SField<int> _state{0};
};

}  // namespace stk
