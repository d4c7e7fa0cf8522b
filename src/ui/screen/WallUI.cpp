/*
 * Shows one wall section's health with the price of restoring it in full, and takes the payment
 * when the button is pressed. Show stores the section, and the price, the button's state and the
 * purchase are all worked out from that pointer, so nothing can be bought once Hide or WallClose
 * has cleared it. Each press computes the amounts anew instead of trusting what the label shows.
 */
#include "ui/screen/WallUI.h"

#include <algorithm>
#include <cmath>

#include "buildings/Building.h"
#include "core/MainScript.h"
#include "defence/Wall.h"
#include "defence/WallsManager.h"
#include "economy/Currency.h"
#include "economy/Economic.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/screen/PanelFeedback.h"
#include "ui/world/HealthUI.h"

namespace stk {

STK_REGISTER_COMPONENT(WallUI)

using F = PanelFeedback;

void WallUI::Reflect(TypeBuilder<WallUI>& t) {
  t.Field("currencyType", &WallUI::currencyType)
      .Field("healthUI", &WallUI::healthUI)
      .Field("button", &WallUI::button)
      .Field("costText", &WallUI::costText)
      .Field("costPerHp", &WallUI::costPerHp)
      .Method("ClickAddHealth", &WallUI::ClickAddHealth)
      .Method("Hide", &WallUI::Hide);
}

// Null when there is no economy: UpdateCost then leaves the label as it was, and ClickAddHealth
// refuses.
Currency* WallUI::Currency() const {
  MainScript* main = MainScript::Instance;
  stk::Economic* economic = Economic::Of(main);
  return economic ? economic->Get(currencyType) : nullptr;
}

void WallUI::Init() { Object()->SetActive(false); }

bool WallUI::IsOpen() const { return Object()->ActiveInHierarchy(); }

IWall* WallUI::ShownWall() const { return _currentWall; }

void WallUI::Show(IWall* wall) {
  // A null wall, or one without an object, ends up as a null section, which the other overload
  // rejects.
  auto* section = wall && wall->WallObject() ? wall->WallObject()->GetComponent<Wall>() : nullptr;
  Show(section);
}

void WallUI::Show(Wall* wall) {
  STK_GUARD(!wall, "WallUI: no wall section to show", this);
  // Stored before the calls below, because UpdateCost does nothing without a section.
  _currentWall = wall;
  SetHealth(wall->Health.Value(), wall->MaxHealth());
  UpdateCost();
  Object()->SetActive(true);
}

void WallUI::SetHealth(float current, float max) {
  if (healthUI) healthUI->Set(current, max);
  UpdateCost();
}

float WallUI::Missing() const {
  if (!_currentWall) return 0;
  return std::max(0.0f, _currentWall->MaxHealth() - _currentWall->Health.Value());
}

void WallUI::UpdateCost() {
  if (!_currentWall) return;
  float missing = Missing();
  stk::Currency* currency = Currency();
  // Amounts read as whole numbers: the price shown is the least whole balance that pays the
  // repair (a repair of 100.5 reads 101); the charge itself stays what the repair costs.
  if (currency) F::SetText(costText, currency->GetString(std::ceil(Cost())));
  // Missing never goes below zero, so non-zero means damage. The button looks at health alone; a
  // balance that is too small is refused at the press.
  F::SetInteractable(button, missing != 0);
}

void WallUI::ClickAddHealth() {
  stk::Currency* currency = Currency();
  float missing = Missing();
  // With a maximum of 100, health of 40 and costPerHp 1.5, missing is 60 and the cost 90: a
  // balance of 89 is refused, 90 is enough and leaves 0.
  float cost = Cost();
  // Nothing to repair is a refusal too: the button is off then, but a script may press it.
  if (!_currentWall || !currency || missing <= 0 || currency->Value() < cost) {
    F::Sound("FailInteraction");
    F::Warning();
    return;
  }
  currency->SetValue(currency->Value() - cost);
  _currentWall->AddHealth(missing);
  // Read again from the section, so the bar shows what AddHealth really left there.
  if (healthUI) healthUI->Set(_currentWall->Health.Value(), _currentWall->MaxHealth());
  UpdateCost();
  F::Sound("ButtonClick");
  F::LightTap();
}

// Puts the building's camera back to the manager's StartCameraPos. The panel closes even when
// there is no manager, building or camera.
void WallUI::Hide() {
  WallsManager* walls = WallsManager::Instance;
  if (walls && walls->Building && walls->Building->ViewCamera()) {
    walls->Building->ViewCamera()->GetTransform().SetPosition(walls->StartCameraPos);
  }
  _currentWall = nullptr;
  Object()->SetActive(false);
}

// Forgets the section but leaves the panel's object active; a press after this is refused.
void WallUI::WallClose(Wall*) { _currentWall = nullptr; }

}  // namespace stk
