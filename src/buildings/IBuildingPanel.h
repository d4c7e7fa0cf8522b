#pragma once
// The building panel as buildings and the game loop use it.
#include "buildings/ILevelPanel.h"

namespace stk {

class Building;

class IBuildingPanel : public ILevelPanel {
 public:
  virtual void Show(Building* building) = 0;
  virtual Building* CurrentBuilding() const = 0;
  virtual void UpdateAfterStageUp() = 0;
};

}  // namespace stk
