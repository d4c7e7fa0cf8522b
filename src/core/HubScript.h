#pragma once
// The root of the hub scene, set up ahead of the hub's other components.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class HubUI;

class HubScript : public Component {
  STK_COMPONENT(HubScript)

 public:
  static void Reflect(TypeBuilder<HubScript>& t);
  ~HubScript() override;

  static HubScript* Instance;
  stk::HubUI* HubUI = nullptr;

  void Awake() override;
};

}  // namespace stk
