#pragma once
// The level's hub (the game loop) as buildings, their stages and upgrades use it: the list
// of the level's buildings, its citizens and walls, the building panel, and the routines,
// texts and sounds that must outlive a building switched off. The game loop registers
// itself when it wakes and leaves when it goes; without one a building stands alone.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace stk {

class Building;
struct BuildingStage;
class Component;
class IBuildingPanel;
class ICitizenManager;
class IWallsManager;

class IBuildingsHub {
 public:
  virtual ~IBuildingsHub() = default;

  static IBuildingsHub* Current() { return current_; }
  static void Register(IBuildingsHub* hub) { current_ = hub; }
  static void Unregister(IBuildingsHub* hub) {
    if (current_ == hub) current_ = nullptr;
  }

  // The level's buildings; each joins when it wakes and leaves when it is destroyed.
  virtual std::vector<Building*>& LevelBuildings() = 0;
  virtual ICitizenManager* Citizens() = 0;
  virtual IWallsManager* WallsManager() = 0;
  // The building panel of the level's screen, or null.
  virtual IBuildingPanel* BuildingPanel() const = 0;
  // The component that runs routines which survive a building being switched off.
  virtual Component& RoutineHost() = 0;
  virtual void UpdateNavigation() = 0;
  // Runs a stage's end-of-upgrade wait for `time` seconds, then finishes it.
  virtual void StartAnimWait(BuildingStage* stage, float time) = 0;
  // "+12" over a paying worker.
  virtual void ShowFloatText(const std::string& text, const glm::vec3& worldPosition) = 0;
  virtual void PlayBuildingSound(Building* building, bool start) = 0;

 private:
  static inline IBuildingsHub* current_ = nullptr;
};

}  // namespace stk
