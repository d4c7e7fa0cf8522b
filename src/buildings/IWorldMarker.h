#pragma once
// A marker of a building drawn over the town (on the shared world canvas), as the building
// panel hides it while the panel is open.
#include "platform/reflect/InterfaceCodec.h"

namespace stk {

class IWorldMarker {
  STK_INTERFACE(IWorldMarker)

 public:
  virtual ~IWorldMarker() = default;

  virtual void SetMarkerShown(bool shown) = 0;
};

}  // namespace stk
