#pragma once
// The hub's screen root. Its button leads back to the level the player is on.
#include "core/IHubScreen.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class HubUI : public Component, public IHubScreen {
  STK_COMPONENT(HubUI)

 public:
  static void Reflect(TypeBuilder<HubUI>& t) { t.Method("BackToLevel", &HubUI::BackToLevel); }

  void Init() override {}
  // The application's loader lives in another scene, out of reach of scene bindings.
  void BackToLevel();
};

}  // namespace stk
