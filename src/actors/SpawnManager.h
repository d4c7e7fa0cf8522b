#pragma once
// A pool together with the spawners its copies appear at.
#include <stdexcept>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/BaseSpawner.h"
#include "actors/Pool.h"
#include "actors/PopulationRandom.h"
#include "actors/SpawnManagmentType.h"

namespace stk {

template <class T>
class SpawnManager {
 public:
  SpawnManager(T* templ, SceneObject* root, int capacity, SpawnManagmentType type)
      : Pool(templ, root, capacity), _type(type) {}

  std::vector<BaseSpawner*> Spawners;
  stk::Pool<T> Pool;

  Event<T*>& OnCreate() { return Pool.OnCreate; }
  Event<T*>& OnTake() { return Pool.OnTake; }
  Event<T*>& OnBack() { return Pool.OnBack; }

  void Init() { Pool.Init(); }

  // Takes a copy (OnTake listeners run first), then places it. A failed draw throws after
  // the copy has been taken; the scene check keeps spot-less spawners out of levels.
  T* Spawn() {
    T* copy = Pool.Take();
    if (copy) copy->GetTransform().SetPosition(GetFinalRandPos());
    return copy;
  }

  void BackToQueue(T* instance) { Pool.BackToQueue(instance); }

  glm::vec3 GetFinalRandPos() const {
    if (Spawners.size() == 1 && Spawners[0]) return Spawners[0]->GetRandSpot();
    switch (_type) {
      case SpawnManagmentType::RandSpawnersThanRandSpots:
        return RandSpawnerSpot();
      case SpawnManagmentType::RandAllSpots:
        return RandAnySpot();
    }
    throw std::runtime_error("Bad rand type [!!!]");
  }

  SpawnManagmentType Type() const { return _type; }

 private:
  glm::vec3 RandSpawnerSpot() const {
    if (Spawners.empty())
      throw std::runtime_error("RandSpawnersThanRandSpots has no spawner [!!!]");
    int i = population::RandRange(0, static_cast<int>(Spawners.size()));
    BaseSpawner* spawner = Spawners[static_cast<std::size_t>(i)];
    if (!spawner)
      throw std::runtime_error("RandSpawnersThanRandSpots drew a missing spawner [!!!]");
    return spawner->GetRandSpot();
  }

  // Every spot of every spawner is equally likely; spots are used as they are.
  glm::vec3 RandAnySpot() const {
    std::vector<std::vector<glm::vec3>> spots;
    int total = 0;
    for (BaseSpawner* spawner : Spawners) {
      spots.push_back(spawner ? spawner->Spots() : std::vector<glm::vec3>{});
      total += static_cast<int>(spots.back().size());
    }
    int r = population::RandRange(0, total);
    for (const auto& list : spots) {
      int count = static_cast<int>(list.size());
      if (r < count) return list[static_cast<std::size_t>(r)];
      r -= count;
    }
    throw std::runtime_error("RandAllSpots bad logic [!!!]");
  }

  SpawnManagmentType _type;
};

}  // namespace stk
