#pragma once
// One inhabitant of the town: works for a building or strolls between walk points, gets
// hungry and sleepy, carries tools and weapons, and walks from action point to action point.
// Each activity is started by an outside event and ends by sending the citizen on.
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <vector>

#include "actors/IHealthBar.h"
#include "buildings/IWorker.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/SpriteCodec.h"
#include "population/CitizenEnums.h"
#include "population/ICitizenBubble.h"
#include "population/IZombie.h"
#include "population/StuckWatch.h"

namespace stk {

class ActionPoint;
class Agent;
class Animator;
class AudioController;
class Building;
class NavAgent;
class ParticleEffect;

class Citizen : public Component, public IWorker, public IHealth {
  STK_COMPONENT(Citizen)

 public:
  static void Reflect(TypeBuilder<Citizen>& t);

  // Hashed names of the animation parameters.
  static int IdleParam();
  static int MoveParam();
  static int AttackParam();

  // Whether a zombie wave is on (the enemies manager has active zombies).
  static bool ZombiesAbout();

  Animator* animController = nullptr;
  std::vector<SceneObject*> skins;
  AudioController* audioController = nullptr;
  IHealthBar* healthUI = nullptr;
  ICitizenBubble* citizenUI = nullptr;
  ParticleEffect* shootParticle = nullptr;
  ParticleEffect* dieParticle = nullptr;
  ParticleEffect* hitParticle = nullptr;   // played at each blow it survives
  std::vector<SceneObject*> carryObjects;  // indexed by CarryObject value
  float repathRate = 1;
  float zombieCheckDist = 5;
  float damage = 30;
  float spearDamageMult = 1.5f;
  float pistolDamageMult = 2;
  float attackDist = 2;
  float spearDistMult = 1.2f;
  float pistolDistMult = 3;
  float waitAfterDie = 2;
  float startHealth = 100;
  float hungerTime = 90;
  float sleepTime = 320;
  float hungerSpeedDown = 0.5f;
  float sleepSpeedDown = 0.5f;
  bool lockMoveAnim = false;

  // ---- handlers ----
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // ---- animation settings ----
  void SetIdleType(CitizenIdleType type);
  void SetMoveType(CitizenMoveType type);
  void SetAttackType(CarryObject carryObject);
  void SetAnimState(CitizenAnimState state);

  // ---- life and errands ----
  void OnSpawn();
  void FreeWalk() override;
  void BackToWork();
  void EatEnd() override;
  void SleepEnd() override;
  void SetCarry(CarryObject carryObject);
  RoutineHandle MoveToActionPoint(ActionPoint* actionPoint);
  void FinishActionPoint(ActionPoint* finishedPoint);
  ActionPoint* GetNextActionPoint(ActionPoint* fromPoint);
  void CirizenUIFillEnd();

  Routine C_UpdatePriority();
  void ApplyPriority();
  Routine C_NeedHunger();
  Routine C_NeedSleep();
  Routine C_AfterSleep();
  Routine C_MoveToActionPoint(ActionPoint* actionPoint);
  Routine C_SetCarryDelay(CarryObject carryObject);
  Routine C_WaitForFreePoint(ActionPoint* fromPoint);

  // ---- combat (CitizenCombat.cpp) ----
  IZombie* Target = nullptr;
  void DefendEnemy(IActionPoint* point) override;
  float AttackDist() const;
  float Damage() const;
  IZombie* CheckEnemies();
  Routine C_ZombieAttack(ActionPoint* actionPoint);
  void Attack();
  void Shoot();
  void RealAttack();
  void TakeDamage(float damage) override;
  void Die() override;
  Routine C_WaitAfterDie();
  // The fight's part of the state dump: "target" and "weapon".
  void AddCombatDump(nlohmann::ordered_json& entry) const;

  // ---- state ----
  ICitizenBubble* GetCitizenUI() const { return citizenUI; }
  Agent* GetAgent() const { return _agent; }
  NavAgent* GetNavAgent() const;
  Building* CurrentBuilding() const { return _currentBuilding; }
  ActionPoint* CurrentActionPoint() const { return _actionPoint; }
  ActionPoint* OldActionPoint() const { return _oldActionPoint; }
  CarryObject CurrentCarry() const { return _currentCarry; }
  CitizenAnimState CurrentAnimState() const { return _currentAnimState; }
  bool IsWeaponed() const;
  bool IsMoving() const { return _moveCor.IsRunning(); }
  // Sent to fight this wave and not yet let go: errands wait until the wave is over.
  bool IsDefending() const override { return _chaseCor.IsRunning(); }
  float StartHealth() const { return _startHealth; }
  // Game time of the last OnSpawn: when this citizen arrived in town.
  double SpawnedAt() const { return _spawnedAt; }
  // Standing still on the way to a point, and the longest such stand of this life.
  const StuckWatch& Stuck() const { return _stuck; }
  // Whether the citizen is heading somewhere: walking to its point or waiting for one of
  // the next points to come free (a stay, a fight or the end of a chain is not).
  bool OnTheWay() const;
  CitizenMoveType MoveType() const;
  void SetHealth(float health) { _health = health; }
  // Read by the needs' countdowns at their next counted second.
  void SetHunger(float hunger) { _hunger = hunger; }
  void SetSleep(float sleep) { _sleep = sleep; }

  // ---- the face buildings and the game loop use ----
  SceneObject* WorkerObject() const override { return Object(); }
  Building* GetCurrentBuilding() const override { return _currentBuilding; }
  void SetCurrentBuilding(Building* building) override { _currentBuilding = building; }
  bool IsBusy() const override { return _isBusy; }
  void SetBusy(bool busy) override { _isBusy = busy; }
  float Health() const override { return _health; }
  bool IsAlive() const override { return _health != 0; }
  float Hunger() const override { return _hunger; }
  float Sleep() const override { return _sleep; }
  void MoveToActionPoint(IActionPoint* point) override;
  void Warp(const glm::vec3& position) override;
  void PutDownCarry() override { SetCarry(CarryObject::None); }

 private:
  void CountDown(float& counter, double& counted);
  struct NeedWait {
    SimpleWait wait;
    double* counted;
    double* since;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { wait.await_suspend(h); }
    void await_resume() const noexcept;
  };
  static NeedWait UntilCounted(double& counted, double& since);
  void ShowCarry(CarryObject carryObject, bool shown);
  void ScaleSpeed(float factor);
  void UnscaleSpeed(float factor);
  void ShowNeed(Sprite sprite);
  void HideMarker();
  void ShowRandomSkin();
  void SetAnimInt(int param, int value);

  Agent* _agent = nullptr;
  Building* _currentBuilding = nullptr;
  ActionPoint* _actionPoint = nullptr;
  ActionPoint* _oldActionPoint = nullptr;
  CitizenAnimState _currentAnimState = CitizenAnimState::Idle;
  CarryObject _currentCarry = CarryObject::None;
  float _startHealth = 0;
  float _health = 0;
  float _hunger = 0;
  float _sleep = 0;
  float _baseSpeed = -1;  // the template's walking speed, restored at every activation
  bool _isBusy = false;
  double _spawnedAt = 0;
  StuckWatch _stuck;
  // Avoidance priority while walking or working; one who waits for a point gives way to all.
  static constexpr int kWaitingPriority = 99;
  int _priority = 50;
  float _attackDistSqr = 0;
  float _zombieCheckDistSqr = 0;
  RoutineHandle _chaseCor;
  RoutineHandle _hungerCor;
  RoutineHandle _sleepCor;
  RoutineHandle _moveCor;
  RoutineHandle _waitPointCor;
};

}  // namespace stk
