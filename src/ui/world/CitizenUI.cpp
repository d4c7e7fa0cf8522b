/*
 * Shows, fills and hides the bubble; both images are optional.
 */
#include "ui/world/CitizenUI.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace stk {

STK_REGISTER_COMPONENT(CitizenUI)

void CitizenUI::Show() {
  Object()->SetActive(true);
  // Clears whatever fill an earlier showing left behind.
  SetFill(0);
}

void CitizenUI::Set(stk::Sprite sprite) {
  if (!iconImage) return;
  // An empty sprite disables the image, so no blank picture is drawn.
  iconImage->SetEnabled(HasSprite(sprite));
  iconImage->sprite = sprite;
}

void CitizenUI::SetFill(float fillAmount) {
  if (fillImage) fillImage->SetFillAmount(fillAmount);
}

void CitizenUI::Hide() { Object()->SetActive(false); }

bool CitizenUI::IsShown() const { return Object()->ActiveSelf(); }

}  // namespace stk
