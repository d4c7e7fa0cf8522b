#pragma once
// The bubble over a citizen, as the citizen, its places and its manager use it: what the
// citizen needs or does, and how far its stay has come.
#include "platform/reflect/InterfaceCodec.h"
#include "platform/ui/SpriteCodec.h"

namespace stk {

class ICitizenBubble {
  STK_INTERFACE(ICitizenBubble)

 public:
  virtual ~ICitizenBubble() = default;

  // Switches the bubble on with an empty fill.
  virtual void Show() = 0;
  virtual void Set(stk::Sprite sprite) = 0;
  virtual void SetFill(float fillAmount) = 0;
  virtual void Hide() = 0;
  // Whether the bubble itself is switched on.
  virtual bool IsShown() const = 0;
};

}  // namespace stk
