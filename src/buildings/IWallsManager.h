#pragma once
// The walls manager: the building that stands for all walls, told of its stage-ups.
namespace stk {

class Building;

class IWallsManager {
 public:
  virtual ~IWallsManager() = default;

  virtual Building* WallsBuilding() const = 0;
  virtual void OnStageUp() = 0;
};

}  // namespace stk
