#pragma once
// The wall panel as a section sees it: which section it shows, and a refresh of its bar.
namespace stk {

class IWall;

class IWallHealthView {
 public:
  virtual ~IWallHealthView() = default;

  virtual IWall* ShownWall() const = 0;
  virtual void SetHealth(float current, float max) = 0;
};

}  // namespace stk
