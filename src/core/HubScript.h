#pragma once
// The root of the hub scene, set up ahead of the hub's other components.
#include "core/IHubScreen.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class HubScript : public Component {
  STK_COMPONENT(HubScript)

 public:
  static void Reflect(TypeBuilder<HubScript>& t);
  ~HubScript() override;

  static HubScript* Instance;
  IHubScreen* HubUI = nullptr;

  void Awake() override;
};

}  // namespace stk
