#pragma once
// The application's currencies as its base sets them up: MainScript initialises them when
// the application starts. The table itself (Economic) is reached with Economic::Of.
#include "platform/reflect/InterfaceCodec.h"

namespace stk {

class IAppEconomy {
  STK_INTERFACE(IAppEconomy)

 public:
  virtual ~IAppEconomy() = default;

  // Reads the stored balances.
  virtual void Init() = 0;
};

}  // namespace stk
