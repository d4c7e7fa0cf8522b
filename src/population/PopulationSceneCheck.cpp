#include "population/PopulationSceneCheck.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/SceneFile.h"
#include "platform/reflect/TypeInfo.h"
#include "population/CircleSpawner.h"
#include "population/CitizenManager.h"

namespace stk {

namespace {

std::string Where(const std::string& file, const Component& c) {
  return file + ": @" + c.Object()->Path() + "#" + c.Type().name;
}

template <class T, class F>
void ForEach(Scene& scene, F&& visit) {
  for (const auto* list : {&scene.Roots(), &scene.Templates()}) {
    for (SceneObject* root : *list) {
      for (T* c : root->GetComponentsInChildren<T>(true)) visit(*c);
    }
  }
}

[[maybe_unused]] const bool registered = [] {
  SceneFile::AddValidator("population", &PopulationSceneCheck::Check);
  return true;
}();

}  // namespace

void PopulationSceneCheck::CheckSpawners(const Component& owner,
                                         const std::vector<BaseSpawner*>& spawners,
                                         std::vector<std::string>& errors,
                                         const std::string& file) {
  if (spawners.empty()) {
    errors.push_back(Where(file, owner) + ": spawners: has no spawner to place copies at");
    return;
  }
  for (std::size_t i = 0; i < spawners.size(); ++i) {
    std::string at = Where(file, owner) + ": spawners/" + std::to_string(i);
    if (!spawners[i]) {
      errors.push_back(at + ": names no spawner");
    } else if (std::string problem = spawners[i]->SpotProblem(); !problem.empty()) {
      errors.push_back(at + ": " + problem);
    }
  }
}

void PopulationSceneCheck::Check(Scene& scene, std::vector<std::string>& errors,
                                 const std::string& file) {
  ForEach<CitizenManager>(scene, [&](CitizenManager& manager) {
    if (!manager.citizenTemplate) {
      errors.push_back(Where(file, manager) + ": citizenTemplate: has no citizen to copy");
    }
    CheckSpawners(manager, manager.spawners, errors, file);
  });
  ForEach<CircleSpawner>(scene, [&](CircleSpawner& spawner) {
    if (std::string problem = spawner.SpotProblem(); !problem.empty()) {
      errors.push_back(Where(file, spawner) + ": " + problem);
    }
  });
}

}  // namespace stk
