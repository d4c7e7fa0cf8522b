/*
 * Publishes itself as Instance on waking and initialises HubUI if set; the destructor clears
 * Instance only when still its own.
 */
#include "core/HubScript.h"

namespace stk {

HubScript* HubScript::Instance = nullptr;

void HubScript::Reflect(TypeBuilder<HubScript>& t) {
  t.Order(-2).Field("HubUI", &HubScript::HubUI);
}

HubScript::~HubScript() {
  if (Instance == this) Instance = nullptr;
}

void HubScript::Awake() {
  Instance = this;
  if (HubUI) HubUI->Init();
}

STK_REGISTER_COMPONENT(HubScript)

}  // namespace stk
