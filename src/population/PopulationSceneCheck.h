#pragma once
// Level-design checks of the population objects, run by --check-scene: every spawn manager
// needs a template and spawners that can give a position, so that a failed position draw can
// only be a fault of the code.
#include <string>
#include <vector>

namespace stk {

class BaseSpawner;
class Component;
class Scene;

class PopulationSceneCheck {
 public:
  static void Check(Scene& scene, std::vector<std::string>& errors, const std::string& file);
  // Every action point far enough from the navigation obstacles for a walker to stand on it.
  static void CheckActionPoints(Scene& scene, std::vector<std::string>& errors,
                                const std::string& file);

  // For every owner of a spawner list (the citizen manager, the enemies manager).
  static void CheckSpawners(const Component& owner, const std::vector<BaseSpawner*>& spawners,
                            std::vector<std::string>& errors, const std::string& file);
};

}  // namespace stk
