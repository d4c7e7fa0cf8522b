#pragma once
// The wall panel: opened on one wall section.
#include "buildings/ILevelPanel.h"

namespace stk {

class IWall;

class IWallPanel : public ILevelPanel {
 public:
  virtual void Show(IWall* wall) = 0;
};

}  // namespace stk
