#pragma once
// Whoever marks broken wall sections on the map. The level's alert manager registers itself
// at creation (and leaves at destruction); with none registered a break is simply unmarked.
#include <vector>

namespace stk {

class Wall;

class IWallAlerts {
 public:
  virtual ~IWallAlerts() = default;

  virtual void ShowOn(Wall* wall) = 0;
  // The section under each marker on show, one entry a marker (for the state dump); one
  // that draws no markers has none.
  virtual std::vector<const Wall*> MarkedWalls() const { return {}; }

  static IWallAlerts* Current() { return current_; }
  static void Register(IWallAlerts* alerts) { current_ = alerts; }
  static void Unregister(IWallAlerts* alerts) {
    if (current_ == alerts) current_ = nullptr;
  }

 private:
  static inline IWallAlerts* current_ = nullptr;
};

}  // namespace stk
