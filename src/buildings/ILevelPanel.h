#pragma once
// A panel of the level screen: initialised hidden by the level's screen root, and open or
// not (taps on the town are refused while some panels are open).
namespace stk {

class ILevelPanel {
 public:
  virtual ~ILevelPanel() = default;

  virtual void Init() = 0;
  virtual bool IsOpen() const = 0;
};

}  // namespace stk
