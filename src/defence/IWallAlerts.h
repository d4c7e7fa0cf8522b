#pragma once
// Whoever marks broken wall sections on the map. The level's alert manager registers itself
// at creation (and leaves at destruction); with none registered a break is simply unmarked.
namespace stk {

class Wall;

class IWallAlerts {
 public:
  virtual ~IWallAlerts() = default;

  virtual void ShowOn(Wall* wall) = 0;

  static IWallAlerts* Current() { return current_; }
  static void Register(IWallAlerts* alerts) { current_ = alerts; }
  static void Unregister(IWallAlerts* alerts) {
    if (current_ == alerts) current_ = nullptr;
  }

 private:
  static inline IWallAlerts* current_ = nullptr;
};

}  // namespace stk
