// The citizen's part of a zombie wave: arming, the defence routine, blows and shots, damage,
// death and the return to the pool.
#include <glm/geometric.hpp>

#include "actors/Agent.h"
#include "actors/CombatSounds.h"
#include "buildings/Building.h"
#include "gameloop/GameScript.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavAgent.h"
#include "population/ActionPoint.h"
#include "population/Citizen.h"
#include "population/CitizenManager.h"

namespace stk {

namespace {

IZombieFinder* LevelEnemies() {
  GameScript* game = GameScript::Instance;
  if (!game || !game->EnemiesManager) return nullptr;
  return game->EnemiesManager->GetComponent<IZombieFinder>();
}

CitizenManager* LevelCitizens() {
  GameScript* game = GameScript::Instance;
  if (!game || !game->CitizenManager) return nullptr;
  return game->CitizenManager->GetComponent<CitizenManager>();
}

ActionPoint* RandWalkPoint() {
  if (!GameScript::Instance) return nullptr;
  return dynamic_cast<ActionPoint*>(GameScript::Instance->GetRandWalkActionPoint());
}

}  // namespace

float Citizen::AttackDist() const {
  if (_currentCarry == CarryObject::Spear) return attackDist * spearDistMult;
  if (_currentCarry == CarryObject::Revolver) return attackDist * pistolDistMult;
  return attackDist;
}

float Citizen::Damage() const {
  if (_currentCarry == CarryObject::Spear) return damage * spearDamageMult;
  if (_currentCarry == CarryObject::Revolver) return damage * pistolDamageMult;
  return damage;
}

void Citizen::DefendEnemy(IActionPoint* point) {
  if (!IsWeaponed()) StartRoutine(C_SetCarryDelay(CarryObject::None));
  _chaseCor.Stop();
  _chaseCor = StartRoutine(C_ZombieAttack(dynamic_cast<ActionPoint*>(point)));
}

IZombie* Citizen::CheckEnemies() {
  float reach = AttackDist();
  _attackDistSqr = reach * reach;
  _zombieCheckDistSqr = zombieCheckDist * zombieCheckDist;
  IZombieFinder* enemies = LevelEnemies();
  return enemies ? enemies->NearestZombie(GetTransform().Position(), _zombieCheckDistSqr) : nullptr;
}

Routine Citizen::C_ZombieAttack(ActionPoint* actionPoint) {
  Log::Info(Object()->Name() + " ZombieAttack(" +
            (actionPoint ? actionPoint->Object()->Name() : std::string()) + ")");
  SetMoveType(CitizenMoveType::Run);
  SetAnimState(CitizenAnimState::Idle);
  co_await NextFrame();

  SetAnimState(CitizenAnimState::Move);
  lockMoveAnim = true;
  if (NavAgent* nav = GetNavAgent()) nav->stoppingDistance = AttackDist();
  if (IsWeaponed()) {
    Target = CheckEnemies();
  } else if (actionPoint) {
    // Waits on the move's state, not on the move itself: a move stopped by something else
    // would otherwise leave this fight waiting for ever.
    RoutineHandle toPlace = MoveToActionPoint(actionPoint);
    co_await While([toPlace] { return toPlace.IsRunning(); });
  }
  HideMarker();
  if (ActionPoint* walk = RandWalkPoint()) MoveToActionPoint(walk);

  while (true) {
    if (!ZombiesAbout()) {
      _chaseCor = {};
      lockMoveAnim = false;
      // the wave is over: let go of the zombie, whose pooled copy the next wave hands out again
      Target = nullptr;
      if (_currentBuilding) {
        BackToWork();
      } else {
        FreeWalk();
      }
      co_return;
    }
    if (!Target || !Target->IsAlive()) Target = CheckEnemies();
    NavAgent* nav = GetNavAgent();
    if (!Target || !Target->IsAlive()) {
      if (nav && nav->isStopped) {
        nav->isStopped = false;
        if (ActionPoint* walk = RandWalkPoint()) MoveToActionPoint(walk);
      }
      co_await Seconds(repathRate);
      continue;
    }
    // The reach of what is in hand now: a weapon taken at the rack arrives a frame after the
    // citizen, so a target found on arrival would otherwise be fought at bare-hand reach.
    float reach = AttackDist();
    _attackDistSqr = reach * reach;
    glm::vec3 toTarget = Target->ZombiePosition() - GetTransform().Position();
    if (glm::dot(toTarget, toTarget) > _attackDistSqr) {
      if (_agent) _agent->MoveTo(Target->ZombiePosition());
      co_await Seconds(repathRate);
      continue;
    }
    Target->Chase(this);
    if (nav) nav->isStopped = true;
    SetAnimState(CitizenAnimState::Attack);
    float progress = 0;
    co_await NextFrame();
    while (true) {
      if (Target) {
        glm::vec3 forward = Target->ZombiePosition() - GetTransform().Position();
        forward.y = 0;
        if (glm::dot(forward, forward) > 1e-8f) {
          GetTransform().LookAt(GetTransform().Position() + forward);
        }
      }
      progress += repathRate > 0 ? Time::DeltaTime() / repathRate : 1.0f;
      if (progress >= 1) break;
      co_await NextFrame();
    }
  }
}

void Citizen::Attack() { SetAnimState(CitizenAnimState::Attack); }

void Citizen::Shoot() {
  if (shootParticle) shootParticle->Play();
}

void Citizen::RealAttack() {
  if (Target) Target->TakeDamage(Damage());
  bool shot = _currentCarry == CarryObject::Revolver;
  CombatSounds::PlayRand(audioController, shot ? &SoundsData::Shoot : &SoundsData::MeleeHit,
                         "citizen");
}

void Citizen::TakeDamage(float damageTaken) {
  if (_health == 0) return;
  _health -= damageTaken;
  if (_health <= 0) {
    Die();
    return;
  }
  if (healthUI) healthUI->Set(_health, _startHealth);
  if (hitParticle) hitParticle->Play();
}

void Citizen::Die() {
  _chaseCor.Stop();
  _chaseCor = {};
  _hungerCor.Stop();
  _hungerCor = {};
  _sleepCor.Stop();
  _sleepCor = {};
  HideMarker();
  if (dieParticle) dieParticle->Play();
  _health = 0;
  if (animController) animController->SetTrigger(Agent::DieParam());
  if (healthUI) healthUI->Set(0, _startHealth);
  if (_currentBuilding) _currentBuilding->RemoveCitizen(this);
  // The dying are no longer free to be hired; the return to the pool would be too late.
  if (CitizenManager* manager = LevelCitizens())
    std::erase(manager->FreeCitizens, static_cast<IWorker*>(this));
  // The fallen lie where they fell rather than walking on along their last path.
  if (NavAgent* nav = GetNavAgent()) nav->isStopped = true;
  StartRoutine(C_WaitAfterDie());
  CombatSounds::PlayRand(audioController, &SoundsData::CitizenDie, "citizen");
}

Routine Citizen::C_WaitAfterDie() {
  co_await Seconds(waitAfterDie);
  if (NavAgent* nav = GetNavAgent()) nav->isStopped = false;
  Target = nullptr;
  CitizenManager* manager = LevelCitizens();
  if (manager && manager->SpawnManager()) manager->SpawnManager()->BackToQueue(this);
}

void Citizen::AddCombatDump(nlohmann::ordered_json& entry) const {
  entry["target"] =
      Target ? nlohmann::ordered_json(Target->ZombieName()) : nlohmann::ordered_json(nullptr);
  entry["weapon"] = std::string(IsWeaponed() ? CarryObjectName(_currentCarry) : "None");
}

}  // namespace stk
