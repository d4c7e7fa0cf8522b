#pragma once
// The enemies manager as the game loop sees it.
namespace stk {

class IEnemiesManager {
 public:
  virtual ~IEnemiesManager() = default;

  // Zombies still active; a wave is on while this is not 0.
  virtual int ActiveEnemyCount() const = 0;
  virtual void SpawnCount(int count) = 0;
};

}  // namespace stk
