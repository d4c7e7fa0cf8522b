#pragma once
// The zombies of the level: a pool of copies of the zombie template placed at the spawners
// outside the walls when the game loop starts a wave, and the list of those still out.
// While that list is not empty a wave is on: the day clock and the wave timer wait, needs
// pause and citizens fight.
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/SpawnManager.h"
#include "defence/NearestGrid.h"
#include "gameloop/IEnemiesManager.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "population/IZombie.h"

namespace stk {

class Citizen;
class Enemy;
class Wall;

class EnemiesManager : public Component, public IEnemiesManager, public IZombieFinder {
  STK_COMPONENT(EnemiesManager)

 public:
  static void Reflect(TypeBuilder<EnemiesManager>& t);
  EnemiesManager();
  ~EnemiesManager() override;

  Enemy* enemyTemplate = nullptr;
  std::vector<BaseSpawner*> spawners;
  SceneObject* spawnRoot = nullptr;
  int capacity = 25;
  SpawnManagmentType type = SpawnManagmentType::RandAllSpots;

  std::vector<Enemy*> ActiveEnemies;

  stk::SpawnManager<Enemy>* SpawnManager() const { return _spawnManager.get(); }

  void Awake() override;
  void OnDestroy() override;

  void SpawnCount(int count) override;
  void Spawn();
  void DeSpawn(Enemy* enemy);
  // The sections of the walls manager whose objects are active, in its order.
  static std::vector<Wall*> GetWalls();

  void OnCreate(Enemy* enemy);
  void OnSpawn(Enemy* enemy);
  void OnDespawn(Enemy* enemy);

  int ActiveEnemyCount() const override { return static_cast<int>(ActiveEnemies.size()); }
  // Zombies of the wave inside the ring of walls (through a breach, or walking out again
  // after the town has fallen); the dead lying where they fell do not count.
  int InTownCount() const;
  int SpawnedTotal() const { return _spawnedTotal; }
  int KilledTotal() const { return _killedTotal; }
  // A zombie of this manager has been killed (not walked out).
  void CountKill() { ++_killedTotal; }

  // Nearest-of searches for the fighters, earlier list element on equal distances.
  // The active zombie nearest to `from` strictly within `maxDistSqr`, dead or alive.
  Enemy* NearestEnemy(const glm::vec3& from, float maxDistSqr);
  IZombie* NearestZombie(const glm::vec3& from, float maxDistSqr) override;
  // The nearest citizen of the citizen manager's list; only living ones when asked.
  Citizen* NearestCitizen(const glm::vec3& from, bool livingOnly);

 private:
  static std::vector<Citizen*>* AllCitizens();
  void RefreshEnemyGrid();
  void RefreshCitizenGrid(const std::vector<Citizen*>& citizens);
  void RegisterStateDump();

  std::unique_ptr<stk::SpawnManager<Enemy>> _spawnManager;
  int _spawnedTotal = 0;
  int _killedTotal = 0;
  Enemy* _lastTaken = nullptr;  // the copy the pool handed out last

  // Grids rebuilt when the frame or the list changes.
  NearestGrid _enemyGrid;
  std::vector<Enemy*> _enemySnapshot;
  std::int64_t _enemyGridFrame = -1;
  NearestGrid _citizenGrid;
  std::vector<Citizen*> _citizenSnapshot;
  std::int64_t _citizenGridFrame = -1;
};

}  // namespace stk
