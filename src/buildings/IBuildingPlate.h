#pragma once
// The plate over a building, as the building uses it: its icon and stage, the build timer
// and the "ready to be raised" marker.
#include <cstdint>

#include "platform/reflect/InterfaceCodec.h"

namespace stk {

class Building;
class SceneObject;

class IBuildingPlate {
  STK_INTERFACE(IBuildingPlate)

 public:
  virtual ~IBuildingPlate() = default;

  virtual void Init(Building* building) = 0;
  virtual void UpdateInfo(Building* building) = 0;
  // Switches the whole plate on or off.
  virtual void SetPlateShown(bool shown) = 0;
  // The "ready to be raised" marker, or null.
  virtual SceneObject* DoneIndicator() const = 0;
  // The build timer, switched on when it is off.
  virtual void SetTimerTime(std::uint64_t seconds) = 0;
  virtual void SetTimerFill(float fill) = 0;
  // Switches the build timer off.
  virtual void HideTimer() = 0;
};

}  // namespace stk
