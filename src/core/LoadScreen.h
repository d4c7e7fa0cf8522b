#pragma once
// Covers the screen while a scene loads: a fill bar that glides towards the reported
// progress in real time, and stays a moment after the load ends.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Image;

class LoadScreen : public Component {
  STK_COMPONENT(LoadScreen)

 public:
  static void Reflect(TypeBuilder<LoadScreen>& t);

  float fillSpeed = 1;      // fill units per real second
  float waitAfterLoad = 1;  // real seconds the screen stays after the load ends
  Image* fillImage = nullptr;

  void Init();
  void Show();
  void Hide();
  void SetValue(float value) { _targetFill = value; }
  void Update() override;

  float Fill() const { return fill_; }
  float TargetFill() const { return _targetFill; }

 private:
  void ApplyFill();
  Routine C_RealHide();

  float _targetFill = 0;
  float fill_ = 0;
};

}  // namespace stk
