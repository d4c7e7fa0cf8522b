#pragma once
// An object set shown or hidden by the camera's zoom; registered with the game loop.
namespace stk {

class IZoomDisabler {
 public:
  virtual ~IZoomDisabler() = default;

  virtual float ZoomValue() const = 0;
  virtual void SetActive(bool active) = 0;
};

}  // namespace stk
