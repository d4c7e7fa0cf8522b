/*
 * Three loader events drive this screen: a start shows it with an empty bar, progress moves only
 * the target, and an end begins a timed hide. Update carries the drawn fill towards the target
 * each frame. Init needs the MainScript instance and its loader in place, and otherwise subscribes
 * to nothing.
 */
#include "core/LoadScreen.h"

#include <cmath>

#include "core/MainScript.h"
#include "core/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace stk {

void LoadScreen::Reflect(TypeBuilder<LoadScreen>& t) {
  t.Field("fillSpeed", &LoadScreen::fillSpeed)
      .Field("waitAfterLoad", &LoadScreen::waitAfterLoad)
      .Field("fillImage", &LoadScreen::fillImage);
}

void LoadScreen::Init() {
  MainScript* main = MainScript::Instance;
  if (!main || !main->SceneLoader) return;
  SceneLoader* loader = main->SceneLoader;
  loader->OnLoadStart.AddListener([this] { Show(); });
  loader->OnLoading.AddListener([this](float p) { SetValue(p); });
  loader->OnLoadEnd.AddListener([this] { Hide(); });
}

void LoadScreen::Show() {
  fill_ = 0;
  _targetFill = 0;
  ApplyFill();
  StopAllRoutines();  // a pending hide is cancelled
  Object()->SetActive(true);
}

void LoadScreen::Hide() { StartRoutine(C_RealHide()); }

// Real time: the fill glides on while game time is frozen.
void LoadScreen::Update() {
  float step = fillSpeed * Time::UnscaledDeltaTime();
  float gap = _targetFill - fill_;
  // The last step lands on the target instead of passing it: with a step of 0.02, a fill of 0.99
  // and a target of 1 give exactly 1.
  fill_ = std::fabs(gap) <= step ? _targetFill : fill_ + (gap > 0 ? step : -step);
  ApplyFill();
}

void LoadScreen::ApplyFill() {
  if (fillImage) fillImage->SetFillAmount(fill_);
}

Routine LoadScreen::C_RealHide() {
  co_await RealSeconds(waitAfterLoad);
  Object()->SetActive(false);
}

STK_REGISTER_COMPONENT(LoadScreen)

}  // namespace stk
