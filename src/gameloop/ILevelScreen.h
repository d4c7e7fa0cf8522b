#pragma once
// The level's screen root as the game loop, the tap routing, the walls and the tutorial use
// it: it sets up the level panels, hands out the building and wall panels and the pointer
// surface, shows the wave clock, the end of the level and the income for time away.
#include <string>
#include <vector>

#include "platform/reflect/InterfaceCodec.h"

namespace stk {

class IBuildingPanel;
class IPointerInput;
class IWallPanel;
class SceneObject;

class ILevelScreen {
  STK_INTERFACE(ILevelScreen)

 public:
  virtual ~ILevelScreen() = default;

  // Initialises the level panels hidden (when the level opens).
  virtual void Init() = 0;
  virtual IPointerInput* PointerInput() const = 0;
  virtual IBuildingPanel* BuildingPanel() const = 0;
  virtual IWallPanel* WallPanel() const = 0;
  // The warning shown while a wave is on, or null.
  virtual SceneObject* ZombieWarning() const = 0;
  // The root of the menu buttons, or null.
  virtual SceneObject* MenuButtons() const = 0;
  // The surface that takes the pointer over the town, or null.
  virtual SceneObject* PointerSurface() const = 0;
  // Whether a panel over the town (the map, the production chain, the overview) is open, so
  // that taps on the town are refused.
  virtual bool CoversTown() const = 0;
  // The time left to the large wave, on the map and on the screen.
  virtual void ShowWaveTime(float left, int total) = 0;
  virtual void ShowEnd(bool win) = 0;
  // The income for time away, one text a currency.
  virtual void ShowOfflineIncome(const std::vector<std::string>& lines) = 0;
};

}  // namespace stk
