/*
 * Drives a zombie through a chain of routines: C_SpawnDelay starts it off, C_MoveToWall and
 * C_AttackWall get it through the walls, C_Chase hunts citizens, and C_Out or C_WaitAfterDie ends
 * with a return to the manager's pool. The routines choose the target and the animation, while
 * damage is dealt in RealAttack to whatever Target or Wall holds at that moment. Health at exactly
 * 0 is the shared sign that the zombie is out of the fight, whether killed or leaving. Init must
 * come before the first OnSpawn.
 */
#include "defence/Enemy.h"

#include <exception>

#include "actors/Agent.h"
#include "actors/CombatSounds.h"
#include "actors/PopulationRandom.h"
#include "audio/AudioController.h"
#include "defence/EnemiesManager.h"
#include "defence/Wall.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavAgent.h"
#include "population/Citizen.h"

namespace stk {

STK_REGISTER_COMPONENT(Enemy)

namespace {
// A blow at reach is followed by this pause before the zombie decides again.
constexpr float kAfterBlowWait = 1.0f;
}  // namespace

void Enemy::Reflect(TypeBuilder<Enemy>& t) {
  t.Field("animController", &Enemy::animController)
      .Field("skins", &Enemy::skins)
      .Field("audioController", &Enemy::audioController)
      .Field("healthUI", &Enemy::healthUI)
      .Field("dieParticle", &Enemy::dieParticle)
      .Field("hitParticle", &Enemy::hitParticle)
      .Field("attackDist", &Enemy::attackDist)
      .Field("wallAttackDist", &Enemy::wallAttackDist)
      .Field("wallCheckRadius", &Enemy::wallCheckRadius)
      .Field("damage", &Enemy::damage)
      .Field("repathRate", &Enemy::repathRate)
      .Field("waitAfterDieTime", &Enemy::waitAfterDieTime)
      .Field("spawnHealth", &Enemy::spawnHealth)
      .Field("minArrDelay", &Enemy::minArrDelay)
      .Field("maxArrDelay", &Enemy::maxArrDelay)
      .Method("RealAttack", &Enemy::RealAttack);
}

NavAgent* Enemy::GetNavAgent() const { return Agent ? Agent->GetNavAgent() : nullptr; }

float Enemy::DistSqrTo(const glm::vec3& point) const {
  // Squared, to spare the root; compare it only with squared limits.
  glm::vec3 d = point - GetTransform().Position();
  return glm::dot(d, d);
}

void Enemy::SetNavStopped(bool stopped) {
  if (NavAgent* nav = GetNavAgent()) nav->isStopped = stopped;
}

void Enemy::FaceTowards(const glm::vec3& point) {
  glm::vec3 forward = point - GetTransform().Position();
  // Height is dropped so that the zombie turns without tilting. Within 0.0001 units of the point
  // there is no usable direction, and it keeps its facing.
  forward.y = 0;
  if (glm::dot(forward, forward) > 1e-8f) {
    GetTransform().LookAt(GetTransform().Position() + forward);
  }
}

// ---- pool life ----

void Enemy::Init(stk::EnemiesManager* enemiesManager) {
  EnemiesManager = enemiesManager;
  // Squared once per copy: an attackDist of 2 becomes 4. Changing the distances after Init does
  // not move these limits.
  _attackDistSqr = attackDist * attackDist;
  _wallCheckRadiusSqr = wallCheckRadius * wallCheckRadius;
  HideHealthBar();
  Agent = Object()->GetComponent<stk::Agent>();
  if (!Agent) Log::Error(Object()->Name() + " has no Agent [!!!]", this);
}

void Enemy::HideHealthBar() {
  if (healthUI) healthUI->HideBar();
}

void Enemy::OnSpawn() {
  // The spawn manager places the copy after this; an enabled agent would pull it back.
  if (NavAgent* nav = GetNavAgent()) nav->SetEnabled(false);
  // The copy may have lived before, so everything its last life left is reset; clearing _killed
  // lets its next death be counted.
  Health = spawnHealth;
  _startHealth = spawnHealth;
  Target = nullptr;
  Wall = nullptr;
  _killed = false;
  HideHealthBar();
  ShowRandomSkin();
  StartRoutine(C_SpawnDelay());
}

void Enemy::ShowRandomSkin() {
  if (skins.empty()) return;
  // A reused copy still shows its former skin, so all are turned off before one is chosen.
  for (SceneObject* skin : skins) {
    if (skin) skin->SetActive(false);
  }
  int chosen = population::RandRange(0, static_cast<int>(skins.size()));
  if (SceneObject* skin = skins[static_cast<std::size_t>(chosen)]) skin->SetActive(true);
}

Routine Enemy::C_SpawnDelay() {
  // By the next frame the spawn manager has placed the copy, so the agent can be enabled and
  // warped to the right spot.
  co_await NextFrame();
  if (NavAgent* nav = GetNavAgent()) {
    nav->SetEnabled(true);
    nav->isStopped = false;
    nav->Warp(GetTransform().Position());
  }
  std::vector<stk::Wall*> walls = EnemiesManager::GetWalls();
  if (stk::Wall* wall = FindClosest(walls)) {
    StartRoutine(C_MoveToWall(wall));
  } else {
    FindAndChazeCitizen();
  }
  StartRoutine(C_Arr());
}

Routine Enemy::C_Arr() {
  while (true) {
    co_await Seconds(population::RandRange(minArrDelay, maxArrDelay));
    // Checked after the wait, so a zombie that died meanwhile makes no further growl.
    if (Health == 0) co_return;
    CombatSounds::PlayRand(audioController, &SoundsData::ZombieArrr, "zombie");
  }
}

// ---- walls ----

Routine Enemy::C_MoveToWall(stk::Wall* wall) {
  if (NavAgent* nav = GetNavAgent()) nav->stoppingDistance = wallAttackDist;
  SetAnimState(EnemyAnimState::Move);
  if (Agent) co_await Agent->MoveTo(wall->GetTransform().Position());
  // Killed on the way: the dead do not take up the attack.
  if (Health == 0) co_return;
  // The breach is looked for on arrival, from where the zombie now stands; without one it attacks
  // the section it walked to.
  stk::Wall* hole = CheckForHole();
  StartRoutine(C_AttackWall(hole ? hole : wall));
}

Routine Enemy::C_AttackWall(stk::Wall* wall) {
  SetAnimState(EnemyAnimState::Attack);
  Wall = wall;
  while (Health != 0) {
    // This loop deals no damage, it only watches for the section to fall, whoever broke it. The
    // break is noticed up to repathRate seconds late, and a breach found by CheckForHole passes at
    // the first check.
    if (wall->Health.Value() == 0) {
      FindAndChazeCitizen();
      co_return;
    }
    co_await Seconds(repathRate);
  }
}

stk::Wall* Enemy::CheckForHole() const {
  stk::Wall* best = nullptr;
  float bestSqr = _wallCheckRadiusSqr;
  for (stk::Wall* wall : EnemiesManager::GetWalls()) {
    if (wall->Health.Value() != 0) continue;
    float sqr = DistSqrTo(wall->GetTransform().Position());
    // The search starts from the squared radius: at radius 5, a broken section 3 units away passes
    // with 9 < 25, one exactly 5 away does not.
    if (sqr < bestSqr) {
      best = wall;
      bestSqr = sqr;
    }
  }
  return best;
}

// ---- citizens ----

void Enemy::FindAndChazeCitizen() {
  Citizen* nearest = nullptr;
  // The dead are accepted here, so null means no citizens at all or no manager. If only dead ones
  // remain, C_Chase finds nobody living and sends the zombie out.
  if (EnemiesManager) nearest = EnemiesManager->NearestCitizen(GetTransform().Position(), false);
  Chase(nearest);
}

void Enemy::Chase(Citizen* citizen) {
  // The running chase is stopped first, so that two never steer the same agent.
  _chaseCor.Stop();
  _chaseCor = {};
  if (!citizen) {
    StartRoutine(C_Out());
    return;
  }
  Target = citizen;
  _chaseCor = StartRoutine(C_Chase());
}

Routine Enemy::C_Chase() {
  if (NavAgent* nav = GetNavAgent()) nav->stoppingDistance = attackDist;
  while (true) {
    Target = nullptr;
    // The target is chosen anew each round, so the zombie switches to whoever is nearest now and
    // the citizen given to Chase is just a start.
    if (EnemiesManager) Target = EnemiesManager->NearestCitizen(GetTransform().Position(), true);
    if (!Target || Health == 0) {
      _chaseCor = {};
      StartRoutine(C_Out());
      co_return;
    }
    glm::vec3 targetPos = Target->GetTransform().Position();
    // With attackDist 2 the limit is 4: at 3 units, 9 > 4 keeps it walking, while at exactly 2 it
    // stops and strikes.
    if (DistSqrTo(targetPos) > _attackDistSqr) {
      SetNavStopped(false);
      SetAnimState(EnemyAnimState::Move);
      // Not awaited, since the citizen moves: the path is set again after each repathRate.
      if (Agent) Agent->MoveTo(targetPos);
      co_await Seconds(repathRate);
      continue;
    }
    SetNavStopped(true);
    SetAnimState(EnemyAnimState::Attack);
    FaceTowards(targetPos);
    // The citizen turns on this zombie only if it has no living opponent, so a fight already going
    // on is not broken off.
    if (!Target->Target || !Target->Target->IsAlive()) Target->Target = this;
    co_await Seconds(kAfterBlowWait);
    co_await Seconds(repathRate);
  }
}

Routine Enemy::C_Out() {
  // From here TakeDamage is ignored and IsAlive is false, yet _killed stays unset, so leaving is
  // not counted as a kill.
  Health = 0;
  SetNavStopped(false);
  SetAnimState(EnemyAnimState::Move);
  if (Agent && EnemiesManager && EnemiesManager->SpawnManager()) {
    // If no exit can be drawn, the zombie's own position serves, and it is still returned to the
    // pool.
    glm::vec3 exit = GetTransform().Position();
    try {
      exit = EnemiesManager->SpawnManager()->GetFinalRandPos();
    } catch (const std::exception& e) {
      Log::Error(e.what(), this);
    }
    co_await Agent->MoveTo(exit);
  }
  if (EnemiesManager) EnemiesManager->DeSpawn(this);
}

// ---- fighting ----

void Enemy::SetAnimState(EnemyAnimState state) {
  if (animController) animController->SetInteger(Agent::StateParam(), static_cast<int>(state));
}

void Enemy::RealAttack() {
  // Target goes first because Wall stays set after the breach; a hunting zombie would otherwise
  // keep hitting the section.
  if (Target) {
    Target->TakeDamage(damage);
  } else if (Wall) {
    Wall->TakeDamage(damage);
  }
  CombatSounds::PlayRand(audioController, &SoundsData::MeleeHit, "zombie");
}

void Enemy::TakeDamage(float damageTaken) {
  if (Health == 0) return;
  Health -= damageTaken;
  // A blow may overshoot: health 5 less 7 gives -2, and Die sets it to 0 so that the checks
  // against exactly 0 hold.
  if (Health <= 0) {
    Die();
    return;
  }
  if (healthUI) healthUI->Set(Health, _startHealth);
  if (hitParticle) hitParticle->Play();
}

void Enemy::Die() {
  if (!_killed && EnemiesManager) EnemiesManager->CountKill();
  _killed = true;
  Health = 0;
  if (healthUI) healthUI->Set(0, _startHealth);
  if (dieParticle) dieParticle->Play();
  // A chase left running would see zero health and start C_Out, walking the body away.
  _chaseCor.Stop();
  _chaseCor = {};
  StartRoutine(C_WaitAfterDie());
  if (animController) animController->SetTrigger(Agent::DieParam());
  CombatSounds::PlayRand(audioController, &SoundsData::ZombieDie, "zombie");
}

Routine Enemy::C_WaitAfterDie() {
  // A dead zombie lies where it fell instead of walking on along its last path.
  SetNavStopped(true);
  co_await Seconds(waitAfterDieTime);
  if (EnemiesManager) EnemiesManager->DeSpawn(this);
}

glm::vec3 Enemy::ZombiePosition() const { return GetTransform().Position(); }

const std::string& Enemy::ZombieName() const { return Object()->Name(); }

}  // namespace stk
