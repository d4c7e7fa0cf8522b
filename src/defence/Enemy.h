#pragma once
// One zombie of a wave: it walks to the nearest wall section, breaks it (or takes a breach
// close by), hunts the nearest living citizen and, with none left, walks back out. Its blows
// land through its attack animation, which calls RealAttack.
#include <glm/geometric.hpp>
#include <vector>

#include "actors/IHealthBar.h"
#include "defence/EnemyAnimState.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "population/IZombie.h"

namespace stk {

class Agent;
class Animator;
class AudioController;
class Citizen;
class EnemiesManager;
class NavAgent;
class ParticleEffect;
class Wall;

class Enemy : public Component, public IZombie {
  STK_COMPONENT(Enemy)

 public:
  static void Reflect(TypeBuilder<Enemy>& t);

  Animator* animController = nullptr;
  std::vector<SceneObject*> skins;
  AudioController* audioController = nullptr;
  IHealthBar* healthUI = nullptr;
  ParticleEffect* dieParticle = nullptr;
  ParticleEffect* hitParticle = nullptr;  // played at each blow it survives
  float attackDist = 2;
  float wallAttackDist = 4;
  float wallCheckRadius = 5;
  float damage = 5;
  float repathRate = 1;
  float waitAfterDieTime = 2;
  float spawnHealth = 100;
  float minArrDelay = 2;
  float maxArrDelay = 6;

  stk::EnemiesManager* EnemiesManager = nullptr;
  stk::Agent* Agent = nullptr;
  Citizen* Target = nullptr;
  stk::Wall* Wall = nullptr;
  float Health = 0;

  void Init(stk::EnemiesManager* enemiesManager);
  void OnSpawn();

  // The element of `all` nearest to this zombie; the earlier one on equal distances.
  template <class T>
  T* FindClosest(const std::vector<T*>& all) const;
  stk::Wall* CheckForHole() const;
  void FindAndChazeCitizen();
  void Chase(Citizen* citizen) override;
  void SetAnimState(EnemyAnimState state);
  void RealAttack();

  bool IsAlive() const override { return Health != 0; }
  glm::vec3 ZombiePosition() const override;
  const std::string& ZombieName() const override;
  void TakeDamage(float damage) override;
  void Die() override;

  Routine C_SpawnDelay();
  Routine C_Arr();
  Routine C_MoveToWall(stk::Wall* wall);
  Routine C_AttackWall(stk::Wall* wall);
  Routine C_Chase();
  Routine C_Out();
  Routine C_WaitAfterDie();

  float StartHealth() const { return _startHealth; }
  NavAgent* GetNavAgent() const;
  bool IsChasing() const { return _chaseCor.IsRunning(); }
  // Killed in a fight (not walked out): it lies where it fell until it is returned.
  bool Killed() const { return _killed; }

 private:
  void ShowRandomSkin();
  void HideHealthBar();
  void SetNavStopped(bool stopped);
  void FaceTowards(const glm::vec3& point);
  float DistSqrTo(const glm::vec3& point) const;

  RoutineHandle _chaseCor;
  float _startHealth = 0;
  float _attackDistSqr = 0;
  float _wallCheckRadiusSqr = 0;
  bool _killed = false;  // counted once, however often Die is called
};

template <class T>
T* Enemy::FindClosest(const std::vector<T*>& all) const {
  T* best = nullptr;
  float bestSqr = 0;
  for (T* item : all) {
    if (!item) continue;
    float sqr = DistSqrTo(item->GetTransform().Position());
    if (!best || sqr < bestSqr) {
      best = item;
      bestSqr = sqr;
    }
  }
  return best;
}

}  // namespace stk
