#include "population/Citizen.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "actors/Agent.h"
#include "actors/PopulationRandom.h"
#include "audio/AudioController.h"
#include "buildings/Building.h"
#include "core/MainScript.h"
#include "gameloop/GameScript.h"
#include "gameloop/IEnemiesManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavAgent.h"
#include "population/ActionPoint.h"

namespace stk {

STK_REGISTER_COMPONENT(Citizen)

namespace {
constexpr float kPriorityPeriod = 2.0f;
constexpr float kAfterSleepWait = 2.0f;
constexpr float kNeedStep = 1.0f;
}  // namespace

void Citizen::Reflect(TypeBuilder<Citizen>& t) {
  t.Field("animController", &Citizen::animController)
      .Field("skins", &Citizen::skins)
      .Field("audioController", &Citizen::audioController)
      .Field("healthUI", &Citizen::healthUI)
      .Field("citizenUI", &Citizen::citizenUI)
      .Field("shootParticle", &Citizen::shootParticle)
      .Field("dieParticle", &Citizen::dieParticle)
      .Field("hitParticle", &Citizen::hitParticle)
      .Field("carryObjects", &Citizen::carryObjects)
      .Field("repathRate", &Citizen::repathRate)
      .Field("zombieCheckDist", &Citizen::zombieCheckDist)
      .Field("damage", &Citizen::damage)
      .Field("spearDamageMult", &Citizen::spearDamageMult)
      .Field("pistolDamageMult", &Citizen::pistolDamageMult)
      .Field("attackDist", &Citizen::attackDist)
      .Field("spearDistMult", &Citizen::spearDistMult)
      .Field("pistolDistMult", &Citizen::pistolDistMult)
      .Field("waitAfterDie", &Citizen::waitAfterDie)
      .Field("startHealth", &Citizen::startHealth)
      .Field("hungerTime", &Citizen::hungerTime)
      .Field("sleepTime", &Citizen::sleepTime)
      .Field("hungerSpeedDown", &Citizen::hungerSpeedDown)
      .Field("sleepSpeedDown", &Citizen::sleepSpeedDown)
      .Method("EatEnd", &Citizen::EatEnd)
      .Method("SleepEnd", &Citizen::SleepEnd)
      .Method("FreeWalk", &Citizen::FreeWalk)
      .Method("BackToWork", &Citizen::BackToWork)
      .Method("Attack", &Citizen::Attack)
      .Method("Shoot", &Citizen::Shoot)
      .Method("RealAttack", &Citizen::RealAttack);
}

int Citizen::IdleParam() {
  static const int param = Animator::StringToHash("IdleType");
  return param;
}

int Citizen::MoveParam() {
  static const int param = Animator::StringToHash("MoveType");
  return param;
}

int Citizen::AttackParam() {
  static const int param = Animator::StringToHash("AttackType");
  return param;
}

bool Citizen::ZombiesAbout() {
  if (!GameScript::Instance) return false;
  IEnemiesManager* enemies = GameScript::Instance->Enemies();
  return enemies && enemies->ActiveEnemyCount() > 0;
}

// ---- handlers ----

void Citizen::Awake() {
  _agent = Object()->GetComponent<Agent>();
  if (!_agent) Log::Error(Object()->Name() + " has no Agent [!!!]", this);
  _zombieCheckDistSqr = zombieCheckDist * zombieCheckDist;
  if (NavAgent* nav = GetNavAgent()) _baseSpeed = nav->speed;
}

void Citizen::OnEnable() {
  HideMarker();
  _hunger = hungerTime;
  _sleep = sleepTime;
  // A copy coming back from the pool must not keep the slowdown of its last life.
  if (NavAgent* nav = GetNavAgent(); nav && _baseSpeed >= 0) nav->speed = _baseSpeed;
  if (healthUI) healthUI->HideBar();
  StartRoutine(C_SetCarryDelay(CarryObject::None));
  StartRoutine(C_UpdatePriority());
}

void Citizen::OnDisable() {
  if (healthUI) healthUI->HideBar();
}

void Citizen::Update() {
  ApplyPriority();
  // Where the citizen stands matters to the watch only while it is on its way.
  const bool onTheWay = OnTheWay();
  _stuck.Observe(onTheWay ? GetTransform().Position() : glm::vec3(0), onTheWay, Time::DeltaTime());
}

bool Citizen::OnTheWay() const {
  if (_chaseCor.IsRunning()) return false;
  return _moveCor.IsRunning() || _waitPointCor.IsRunning();
}

CitizenMoveType Citizen::MoveType() const {
  return static_cast<CitizenMoveType>(animController ? animController->GetInteger(MoveParam()) : 0);
}

NavAgent* Citizen::GetNavAgent() const { return _agent ? _agent->GetNavAgent() : nullptr; }

// ---- animation settings ----

void Citizen::SetAnimInt(int param, int value) {
  if (animController) animController->SetInteger(param, value);
}

void Citizen::SetIdleType(CitizenIdleType type) { SetAnimInt(IdleParam(), static_cast<int>(type)); }

void Citizen::SetMoveType(CitizenMoveType type) {
  if (lockMoveAnim) return;
  SetAnimInt(MoveParam(), static_cast<int>(type));
}

void Citizen::SetAttackType(CarryObject carryObject) {
  SetAnimInt(AttackParam(), static_cast<int>(carryObject));
}

void Citizen::SetAnimState(CitizenAnimState state) {
  if (state == _currentAnimState) return;
  _currentAnimState = state;
  SetAnimInt(Agent::StateParam(), static_cast<int>(state));
}

// ---- life ----

void Citizen::OnSpawn() {
  _spawnedAt = Time::TimeSinceStart();
  _stuck.Reset();
  _startHealth = startHealth;
  _health = startHealth;
  _sleepCor = StartRoutine(C_NeedSleep());
  _hungerCor = StartRoutine(C_NeedHunger());
  _isBusy = false;
  lockMoveAnim = false;
  ShowRandomSkin();
}

void Citizen::ShowRandomSkin() {
  if (skins.empty()) return;
  for (SceneObject* skin : skins) {
    if (skin) skin->SetActive(false);
  }
  int chosen = population::RandRange(0, static_cast<int>(skins.size()));
  if (SceneObject* skin = skins[static_cast<std::size_t>(chosen)]) skin->SetActive(true);
}

Routine Citizen::C_UpdatePriority() {
  NavAgent* nav = GetNavAgent();
  if (!nav) co_return;
  _priority = population::RandRange(0, 100);
  ApplyPriority();
  while (_health != 0) {
    co_await Seconds(kPriorityPeriod);
    _priority = 99 - _priority;
    ApplyPriority();
  }
}

// A worker waiting for a free point stands where its last point left it, often on the way
// to the points it waits for: it gives way to everyone, so that the worker who got the point
// can walk through instead of being walled in by the waiting ones.
void Citizen::ApplyPriority() {
  NavAgent* nav = GetNavAgent();
  if (!nav) return;
  nav->avoidancePriority = _waitPointCor.IsRunning() ? kWaitingPriority : _priority;
}

// One step per counted second of game time, the excess of a frame carried over so that a
// counter of 90 ends after 90 seconds; nothing is counted while zombies are about. The
// counters are whole seconds; a value that is not whole still ends at 0.
//
// The routines sleep through the frames between two steps (a game-time wait, woken in the
// frame whose time reaches the next whole second counted) instead of waking every frame to
// add its step: the frame a step falls in, and so the zombies' check, is the same.
void Citizen::CountDown(float& counter, double& counted) {
  while (counted >= kNeedStep && counter > 0) {
    counted -= kNeedStep;
    if (!ZombiesAbout()) counter = std::max(0.0f, counter - kNeedStep);
  }
}

// The wait until `counted` (game time since `since`, less the steps already taken) reaches
// the next step; `since` moves to the frame's time as the time is added to `counted`. A
// wake that falls short of the step by a rounding (the two sums are of the same frame
// steps in another order) waits again, a frame at most.
Citizen::NeedWait Citizen::UntilCounted(double& counted, double& since) {
  return NeedWait{SimpleWait{WaitKind::Seconds, kNeedStep - counted}, &counted, &since};
}

void Citizen::NeedWait::await_resume() const noexcept {
  double now = Time::TimeSinceStart();
  *counted += now - *since;
  *since = now;
}

Routine Citizen::C_NeedHunger() {
  double counted = 0;
  double since = Time::TimeSinceStart();
  while (_hunger > 0) {
    co_await UntilCounted(counted, since);
    CountDown(_hunger, counted);
  }
  _hunger = 0;
  lockMoveAnim = false;
  SetMoveType(CitizenMoveType::Sick);
  lockMoveAnim = true;
  ScaleSpeed(hungerSpeedDown);
  if (MainScript::Instance) ShowNeed(MainScript::Instance->HungerSprite);
  _hungerCor = {};
}

Routine Citizen::C_NeedSleep() {
  double counted = 0;
  double since = Time::TimeSinceStart();
  while (_sleep > 0) {
    co_await UntilCounted(counted, since);
    CountDown(_sleep, counted);
  }
  _sleep = 0;
  lockMoveAnim = false;
  SetMoveType(CitizenMoveType::Sick);
  lockMoveAnim = true;
  ScaleSpeed(sleepSpeedDown);
  if (MainScript::Instance) ShowNeed(MainScript::Instance->SleepSprite);
  _sleepCor = {};
}

void Citizen::ShowNeed(Sprite sprite) {
  if (!citizenUI || citizenUI->IsShown()) return;
  citizenUI->Show();
  citizenUI->Set(sprite);
}

void Citizen::HideMarker() {
  if (citizenUI) citizenUI->Hide();
}

void Citizen::ScaleSpeed(float factor) {
  if (NavAgent* nav = GetNavAgent()) nav->speed *= factor;
}

// A factor of 0 was never a slowdown that can be divided out; the base speed comes back.
void Citizen::UnscaleSpeed(float factor) {
  NavAgent* nav = GetNavAgent();
  if (!nav) return;
  if (factor != 0) {
    nav->speed /= factor;
  } else if (_baseSpeed >= 0) {
    nav->speed = _baseSpeed;
  }
}

// A meal or a sleep that ends while the citizen defends (it was at the table or in bed when
// the wave came) restores the need but sends it nowhere: it stays busy at its post.
void Citizen::EatEnd() {
  if (!IsDefending()) {
    _actionPoint = nullptr;
    _isBusy = false;
  }
  if (_hunger == 0) {
    UnscaleSpeed(hungerSpeedDown);
    lockMoveAnim = false;
    SetMoveType(CitizenMoveType::Walk);
  }
  _hunger = hungerTime;
  _hungerCor.Stop();
  if (_currentBuilding) {
    BackToWork();
  } else {
    FreeWalk();
  }
  _hungerCor = StartRoutine(C_NeedHunger());
}

void Citizen::SleepEnd() {
  if (!IsDefending()) {
    _actionPoint = nullptr;
    _isBusy = false;
  }
  if (_sleep == 0) {
    UnscaleSpeed(sleepSpeedDown);
    lockMoveAnim = false;
    SetMoveType(CitizenMoveType::Walk);
  }
  _sleep = sleepTime;
  _sleepCor.Stop();
  StartRoutine(C_AfterSleep());
  _sleepCor = StartRoutine(C_NeedSleep());
}

Routine Citizen::C_AfterSleep() {
  co_await Seconds(kAfterSleepWait);
  if (_currentBuilding) {
    BackToWork();
  } else {
    FreeWalk();
  }
}

void Citizen::CirizenUIFillEnd() {
  if (!citizenUI) return;
  Sprite need = kNoSprite;
  if (MainScript::Instance) {
    if (_hunger == 0) {
      need = MainScript::Instance->HungerSprite;
    } else if (_sleep == 0) {
      need = MainScript::Instance->SleepSprite;
    }
  }
  if (_hunger == 0 || _sleep == 0) {
    citizenUI->Set(need);
  } else {
    citizenUI->Hide();
  }
}

// ---- errands ----

// A defender stays at its post until the wave is over, whatever errand ends meanwhile
// (a meal, a sleep, a worker taken off a building): its fight sends it on at the end.
void Citizen::FreeWalk() {
  if (IsDefending()) return;
  _isBusy = false;
  ActionPoint* point = nullptr;
  if (GameScript::Instance) {
    point = dynamic_cast<ActionPoint*>(GameScript::Instance->GetRandWalkActionPoint());
  }
  STK_GUARD(!point, Object()->Name() + " has no walk point to go to [!!!]", this);
  MoveToActionPoint(point);
}

void Citizen::BackToWork() {
  if (IsDefending()) return;
  _isBusy = false;
  ActionPoint* entry = _currentBuilding
                           ? dynamic_cast<ActionPoint*>(_currentBuilding->GetRandEntryPoint())
                           : nullptr;
  if (!entry) {
    FreeWalk();
    return;
  }
  MoveToActionPoint(entry);
}

void Citizen::SetCarry(CarryObject carryObject) { StartRoutine(C_SetCarryDelay(carryObject)); }

// ---- action points ----

RoutineHandle Citizen::MoveToActionPoint(ActionPoint* actionPoint) {
  STK_GUARD_RETURN(!actionPoint, {}, Object()->Name() + " was sent to no action point [!!!]", this);
  _waitPointCor.Stop();
  ApplyPriority();
  if (_actionPoint) _actionPoint->OnExit(this, true);
  _actionPoint = actionPoint;
  if (NavAgent* nav = GetNavAgent()) nav->stoppingDistance = actionPoint->StoppingDistance();
  _moveCor.Stop();
  _moveCor = StartRoutine(C_MoveToActionPoint(actionPoint));
  if (actionPoint->OnlyOne()) actionPoint->Object()->SetActive(false);
  return _moveCor;
}

void Citizen::MoveToActionPoint(IActionPoint* point) {
  MoveToActionPoint(dynamic_cast<ActionPoint*>(point));
}

void Citizen::Warp(const glm::vec3& position) {
  // Off the navigation mesh the agent cannot warp; the object is placed all the same.
  NavAgent* nav = GetNavAgent();
  if (!nav || !nav->Warp(position)) GetTransform().SetPosition(position);
}

Routine Citizen::C_MoveToActionPoint(ActionPoint* actionPoint) {
  actionPoint->StartMoveTo(this);
  SetAnimState(CitizenAnimState::Move);
  if (_agent) co_await _agent->MoveTo(actionPoint->GetTransform().Position());
  if (actionPoint->StayTime() > 0) SetAnimState(CitizenAnimState::Idle);
  _moveCor = {};
  actionPoint->OnEnter(this);
}

void Citizen::FinishActionPoint(ActionPoint* finishedPoint) {
  if (_actionPoint != finishedPoint || finishedPoint->NextActionPoints().empty()) return;
  ActionPoint* next = GetNextActionPoint(finishedPoint);
  _actionPoint = nullptr;
  if (next) {
    MoveToActionPoint(next);
  } else {
    // Every linked point is taken for now: look again instead of standing forever.
    _waitPointCor = StartRoutine(C_WaitForFreePoint(finishedPoint));
    ApplyPriority();
  }
  _oldActionPoint = finishedPoint;
}

// Looked at every frame, so that a point coming free is taken before the worker who just
// left it can come back for it: with a slower look, workers cycling in step with it could
// keep a waiting one out for good.
Routine Citizen::C_WaitForFreePoint(ActionPoint* fromPoint) {
  while (!_actionPoint) {
    co_await NextFrame();
    if (_actionPoint) co_return;
    if (ActionPoint* next = GetNextActionPoint(fromPoint)) {
      _waitPointCor = {};
      MoveToActionPoint(next);
      co_return;
    }
  }
}

ActionPoint* Citizen::GetNextActionPoint(ActionPoint* fromPoint) {
  if (!fromPoint || fromPoint->NextActionPoints().empty()) return nullptr;
  std::vector<ActionPoint*> free;
  for (ActionPoint* p : fromPoint->NextActionPoints()) {
    if (p && p->IsFree()) free.push_back(p);
  }
  if (free.empty()) return nullptr;
  if (free.size() == 1) return free[0];
  std::vector<ActionPoint*> rest = free;
  std::erase(rest, _oldActionPoint);
  if (rest.empty()) rest = free;
  return rest[static_cast<std::size_t>(population::RandRange(0, static_cast<int>(rest.size())))];
}

// ---- carrying ----

bool Citizen::IsWeaponed() const {
  return _currentCarry == CarryObject::Spear || _currentCarry == CarryObject::Revolver;
}

void Citizen::ShowCarry(CarryObject carryObject, bool shown) {
  int i = static_cast<int>(carryObject);
  if (i < 0 || i >= static_cast<int>(carryObjects.size())) return;
  if (SceneObject* o = carryObjects[static_cast<std::size_t>(i)]) o->SetActive(shown);
}

Routine Citizen::C_SetCarryDelay(CarryObject carryObject) {
  co_await NextFrame();
  // Weapons are not put away during a wave.
  if (carryObject == CarryObject::None && ZombiesAbout() && IsWeaponed()) co_return;
  if (_currentCarry != CarryObject::None) ShowCarry(_currentCarry, false);
  _currentCarry = carryObject;
  SetAttackType(carryObject);
  if (_currentCarry != CarryObject::None) ShowCarry(_currentCarry, true);
}

}  // namespace stk
