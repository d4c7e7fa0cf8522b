#include "gameloop/LevelSceneCheck.h"

#include <map>

#include "buildings/Building.h"
#include "gameloop/GameScript.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/SceneFile.h"
#include "platform/core/TypeInfo.h"
#include "ui/world/ToWorldCanvas.h"
#include "ui/world/WorldCanvas.h"

namespace stk {

namespace {

std::string Where(const std::string& file, const Component& c) {
  return file + ": @" + c.Object()->Path() + "#" + c.Type().name;
}

template <class T>
std::vector<T*> All(Scene& scene) {
  std::vector<T*> out;
  for (SceneObject* root : scene.Roots()) {
    for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
  }
  return out;
}

void CheckStages(const Building& b, std::vector<std::string>& errors, const std::string& at) {
  if (b.Stages.size() < 2) {
    errors.push_back(at + ": Stages: needs the unbuilt stage and at least one to build");
  }
  for (std::size_t i = 0; i < b.Stages.size(); ++i) {
    const BuildingStage& s = b.Stages[i];
    std::string stageAt = at + ": Stages/" + std::to_string(i);
    for (std::size_t r = 0; r < s.Requirements.size(); ++r) {
      const BuildingRequirement& req = s.Requirements[r];
      std::string reqAt = stageAt + "/Requirements/" + std::to_string(r);
      if (!req.building) {
        errors.push_back(reqAt + ": names no building; it can never pass");
      } else if (req.stage < 0 || req.stage >= static_cast<int>(req.building->Stages.size())) {
        errors.push_back(reqAt + ": stage " + std::to_string(req.stage) + " is beyond the " +
                         std::to_string(req.building->Stages.size()) + " stages of " +
                         req.building->Object()->Name());
      } else if (req.building == &b && req.stage >= static_cast<int>(i)) {
        errors.push_back(reqAt + ": waits for its own building to reach this stage first");
      }
    }
    for (std::size_t u = 0; u < s.Upgrades.size(); ++u) {
      if (s.Upgrades[u].LevelsData.empty()) {
        errors.push_back(stageAt + "/Upgrades/" + std::to_string(u) + ": has no levels");
      }
    }
  }
}

void CheckBuilding(const Building& b, std::map<std::string, const Building*>& names,
                   std::vector<std::string>& errors, const std::string& file) {
  std::string at = Where(file, b);
  auto [it, fresh] = names.emplace(b.slsName, &b);
  if (!fresh) {
    errors.push_back(at + ": slsName \"" + b.slsName + "\" is also used by " +
                     it->second->Object()->Path() + "; their progress would share keys");
  }
  if (b.incomeTime < 1) errors.push_back(at + ": incomeTime must be at least 1 second");
  if (b.entryActionPoints.empty() || !b.entryActionPoints[0]) {
    errors.push_back(at + ": entryActionPoints: workers need at least one entry point");
  }
  if (!b.viewCamera) errors.push_back(at + ": viewCamera: the camera has nowhere to fly");
  if (!b.buildingWorldUI) errors.push_back(at + ": buildingWorldUI: no plate for its timer");
  CheckStages(b, errors, at);
}

}  // namespace

void LevelSceneCheck::Check(Scene& scene, std::vector<std::string>& errors,
                            const std::string& file) {
  std::vector<Building*> buildings = All<Building>(scene);
  std::vector<GameScript*> games = All<GameScript>(scene);
  if (!buildings.empty() && games.empty()) {
    errors.push_back(file + ": the level has buildings but no GameScript to hold them");
  }
  if (games.size() > 1) errors.push_back(file + ": the level has more than one GameScript");
  for (GameScript* g : games) {
    std::string at = Where(file, *g);
    if (g->dayTimes.empty()) errors.push_back(at + ": dayTimes: the day cycle needs a day time");
    long long dayLength = 0;
    for (std::size_t i = 0; i < g->dayTimes.size(); ++i) {
      if (g->dayTimes[i].Duration < 0) {
        errors.push_back(at + ": dayTimes/" + std::to_string(i) + ": Duration is negative");
      }
      dayLength += g->dayTimes[i].Duration;
    }
    if (!g->dayTimes.empty() && dayLength <= 0) {
      errors.push_back(at + ": dayTimes: the durations add up to " + std::to_string(dayLength) +
                       " s; a day must last some time");
    }
    if (!g->GameUI) errors.push_back(at + ": GameUI: the level has no screen");
    if (g->timeToLargeWave <= 0) errors.push_back(at + ": timeToLargeWave must be positive");
    if (g->WalkActionPoints.empty()) {
      errors.push_back(at + ": WalkActionPoints: idle citizens need somewhere to stroll");
    }
  }
  std::map<std::string, const Building*> names;
  for (Building* b : buildings) CheckBuilding(*b, names, errors, file);
  if (!All<ToWorldCanvas>(scene).empty() && All<WorldCanvas>(scene).empty()) {
    errors.push_back(file + ": world-space indicators need a WorldCanvas in the scene");
  }
}

namespace {
[[maybe_unused]] const bool registered = [] {
  SceneFile::AddValidator("level", &LevelSceneCheck::Check);
  return true;
}();
}  // namespace

}  // namespace stk
