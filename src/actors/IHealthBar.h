#pragma once
// The health bar over a citizen or a zombie, as their rules use it: told the health after
// each hit, and hidden when its owner leaves the fight.
#include "platform/reflect/InterfaceCodec.h"

namespace stk {

class IHealthBar {
  STK_INTERFACE(IHealthBar)

 public:
  virtual ~IHealthBar() = default;

  virtual void Set(float currentHealth, float maxHealth) = 0;
  // Switches the whole bar off.
  virtual void HideBar() = 0;
};

}  // namespace stk
