/*
 * Turns health values into a fill and text, with a second image that trails behind losses. Set
 * reveals the bar and starts C_Effect unless effectCor says one is running; that routine waits,
 * shrinks the trail to the fill, then hides the object if asked to. OnDisable stops it and levels
 * both images.
 */
#include "ui/world/HealthUI.h"

#include <algorithm>

#include "core/TextFormat.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stk {

STK_REGISTER_COMPONENT(HealthUI)

float HealthUI::HealthFill() const { return fillImage ? fillImage->fillAmount : 0.0f; }

void HealthUI::HideBar() { Object()->SetActive(false); }

void HealthUI::Set(float currentHealth, float maxHealth) {
  Object()->SetActive(true);
  if (textField) {
    std::string current = TextFormat::General(currentHealth);
    textField->SetText(isMaxFormat
                           ? TextFormat::Apply(maxFormat, {current, TextFormat::General(maxHealth)})
                           : TextFormat::Apply(shortFormat, {current}));
  }
  if (!fillImage) return;
  // A zero maximum (a dead thing without health) shows an empty bar.
  fillImage->SetFillAmount(maxHealth > 0 ? currentHealth / maxHealth : 0.0f);
  if (!effectImage) return;
  // A hidden bar (a panel not open yet) has nothing on screen to trail from.
  if (HealthFill() >= effectImage->fillAmount || !IsActiveAndEnabled()) {
    // Healing, or a bar not active in the scene, levels the trail at once.
    effectImage->SetFillAmount(HealthFill());
  } else if (!effectCor.IsRunning()) {
    effectCor = StartRoutine(C_Effect());
  }
}

Routine HealthUI::C_Effect() {
  float s = 0;
  float start = effectImage->fillAmount;
  co_await Seconds(effectDelay);
  if (effectImage->fillAmount <= HealthFill()) {
    effectImage->SetFillAmount(HealthFill());
  } else {
    while (s < 1) {
      co_await NextFrame();
      // A zero or negative effectTime finishes the shrink in one step.
      s += effectTime > 0 ? Time::DeltaTime() / effectTime : 1.0f;
      // The target is read anew each frame, so further losses are followed: from 1 toward 0.4, s =
      // 0.5 gives 0.7.
      effectImage->SetFillAmount(start + (HealthFill() - start) * std::clamp(s, 0.0f, 1.0f));
    }
  }
  if (hideAfter >= 0) {
    co_await Seconds(hideAfter);
    // Cleared before the deactivation, so that OnDisable holds no handle to the routine still
    // running here.
    effectCor = RoutineHandle();
    Object()->SetActive(false);
  } else {
    effectCor = RoutineHandle();
  }
}

void HealthUI::OnDisable() {
  StopRoutine(effectCor);
  effectCor = RoutineHandle();
  if (effectImage) effectImage->SetFillAmount(HealthFill());
}

}  // namespace stk
