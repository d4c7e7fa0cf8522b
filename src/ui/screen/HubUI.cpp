/*
 * Sends the hub's button to the application's loader, and does nothing without one.
 */
#include "ui/screen/HubUI.h"

#include "core/MainScript.h"
#include "core/SceneLoader.h"

namespace stk {

void HubUI::BackToLevel() {
  MainScript* main = MainScript::Instance;
  if (main && main->SceneLoader) main->SceneLoader->LoadCurrentLevel();
}

STK_REGISTER_COMPONENT(HubUI)

}  // namespace stk
