#pragma once
// The hub scene's screen, as the hub's root sets it up.
#include "platform/reflect/InterfaceCodec.h"

namespace stk {

class IHubScreen {
  STK_INTERFACE(IHubScreen)

 public:
  virtual ~IHubScreen() = default;

  virtual void Init() = 0;
};

}  // namespace stk
