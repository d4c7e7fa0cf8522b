/*
 * Audits the running game through a hook at the end of each frame and stops the run at the first
 * contradiction. CheckFrame chains the checks so that the first to fail ends the chain; it reports
 * through Fail, whose stored name then turns later CheckFrame calls into an immediate false. Most
 * checks compare two records of the same fact, such as a counter against a list, and read the
 * level afresh through LevelCitizens or LevelEnemies. The defender and wave checks also carry
 * state from frame to frame, which they reset when no level is present.
 */
#include "app/InvariantChecker.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "buildings/Building.h"
#include "core/MainScript.h"
#include "defence/EnemiesManager.h"
#include "defence/Enemy.h"
#include "economy/Economic.h"
#include "gameloop/GameScript.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "population/ActionPoint.h"
#include "population/Citizen.h"
#include "population/CitizenManager.h"
#include "ui/world/WallsAllersManager.h"

namespace stk {
namespace {

// Gives null when no game or no manager object is present; callers take that as nothing to check,
// so a run outside a level passes.
stk::CitizenManager* LevelCitizens() {
  GameScript* game = GameScript::Instance;
  if (!game || !game->CitizenManager) return nullptr;
  return game->CitizenManager->GetComponent<stk::CitizenManager>();
}

stk::EnemiesManager* LevelEnemies() {
  GameScript* game = GameScript::Instance;
  if (!game || !game->EnemiesManager) return nullptr;
  return game->EnemiesManager->GetComponent<stk::EnemiesManager>();
}

// An empty string means the books balance. With 9 copies made, 5 taken and 3 idle give 8, so one
// copy is unaccounted for and the text reports it. The extra test on taken catches a negative
// count that the sum alone would let through, such as -1 taken with 10 idle and 9 made.
template <class T>
std::string PoolFault(const Pool<T>& pool, const char* what) {
  int made = pool.totalCount, taken = pool.TakenCount(), idle = pool.FreeCount();
  if (taken + idle == made && taken >= 0) return {};
  return fmt::format("{0} pool: {1} taken + {2} idle, but {3} made", what, taken, idle, made);
}

}  // namespace

void InvariantChecker::Install() {
  // A second call must not add another hook: hook_ holds a single id, so the first one could no
  // longer be removed.
  if (installed_) return;
  // The lambda keeps a bare pointer to this checker, so the hook must be gone before the checker
  // is; the destructor calls Remove for that.
  hook_ = Engine::Get().AddHook(FramePhase::EndOfFrame, [this] { CheckFrame(); });
  installed_ = true;
}

void InvariantChecker::Remove() {
  if (!installed_) return;
  Engine::Get().RemoveHook(hook_);
  installed_ = false;
}

bool InvariantChecker::CheckFrame() {
  // After a failure the frame is neither counted nor checked, so the first broken name stays and
  // the error is logged once.
  if (!broken_.empty()) return false;
  ++frames_;
  // The chain short-circuits: in a failing frame the later checks do not run, and figures they
  // keep, such as the routine maximum, are not updated.
  return CheckCitizens() && CheckDefenders() && CheckConstructions() && CheckPools() &&
         CheckWaves() && CheckBalances() && CheckRoutines() && CheckStuckCitizens();
}

// Returns false in every case so that a check can report and leave in one statement. The name must
// not be empty, since a non-empty broken_ is what marks the run as failed.
bool InvariantChecker::Fail(const std::string& name, const std::string& detail) {
  broken_ = name;
  Log::Error(
      fmt::format("Invariant broken: {0}: {1} (frame {2})", name, detail, Time::FrameCount()));
  Engine::Get().RequestQuit();
  return false;
}

bool InvariantChecker::CheckCitizens() {
  stk::CitizenManager* manager = LevelCitizens();
  if (!manager) return true;
  const auto& all = manager->AllCitizens;
  int total = manager->TotalCitizensCount.Value();
  if (total != static_cast<int>(all.size())) {
    return Fail("citizen count",
                fmt::format("TotalCitizensCount is {0} but {1} citizens live", total, all.size()));
  }
  for (IWorker* worker : manager->FreeCitizens) {
    auto* citizen = dynamic_cast<Citizen*>(worker);
    // The cast yields null for a worker that is not a Citizen, which counts as a fault just like a
    // citizen absent from the living list.
    if (!citizen || std::find(all.begin(), all.end(), citizen) == all.end()) {
      return Fail("free citizens", "a free citizen is not among the living citizens");
    }
    if (citizen->CurrentBuilding()) {
      return Fail("free citizens", citizen->Object()->Name() + " is free but works for " +
                                       citizen->CurrentBuilding()->Object()->Name());
    }
  }
  // Needs no null test: LevelCitizens gives a manager only when GameScript::Instance is set.
  GameScript* game = GameScript::Instance;
  for (Building* building : game->Buildings) {
    if (!building) continue;
    for (IWorker* worker : building->Citizens) {
      auto* citizen = dynamic_cast<Citizen*>(worker);
      if (!citizen || std::find(all.begin(), all.end(), citizen) == all.end()) {
        return Fail("workers", building->Object()->Name() +
                                   " keeps a worker that is not among the living citizens");
      }
      // The link must agree from both ends: the building lists the citizen and the citizen names
      // that same building.
      if (citizen->CurrentBuilding() != building) {
        return Fail("workers", citizen->Object()->Name() + " is listed by " +
                                   building->Object()->Name() + " but works elsewhere");
      }
      if (!citizen->IsAlive()) {
        return Fail("living workers", building->Object()->Name() + " keeps " +
                                          citizen->Object()->Name() + ", who is not alive");
      }
    }
  }
  return true;
}

// Once sent to fight, a living citizen fights, busy, until the wave is over; and nobody
// aims at a zombie that is not out.
bool InvariantChecker::CheckDefenders() {
  stk::CitizenManager* manager = LevelCitizens();
  stk::EnemiesManager* enemies = LevelEnemies();
  if (!manager || !enemies) {
    // The watch holds bare addresses, so it must not outlive the level; a citizen of the next
    // level at the same address would otherwise seem to have been defending already.
    defenders_.clear();
    return true;
  }
  const auto& out = enemies->ActiveEnemies;
  for (Citizen* citizen : manager->AllCitizens) {
    // Tested before the early return for an empty field, so a target still set after the last
    // zombie has gone is reported too.
    if (citizen->Target && std::find(out.begin(), out.end(), citizen->Target) == out.end()) {
      return Fail("zombie targets", citizen->Object()->Name() + " aims at " +
                                        citizen->Target->ZombieName() + ", who is not out");
    }
  }
  if (out.empty()) {
    // With no zombie out the wave is over, and from here defenders may stop without being
    // reported.
    defenders_.clear();
    return true;
  }
  const auto& all = manager->AllCitizens;
  // The fallen and the returned leave the watch; a copy taken again later starts afresh.
  std::erase_if(defenders_, [&](const void* d) {
    // The stored address is only compared, and the state is read through the pointer found in the
    // living list, so an entry whose citizen is gone is dropped without being followed.
    auto it = std::find_if(all.begin(), all.end(), [d](Citizen* c) { return c == d; });
    return it == all.end() || !(*it)->IsAlive();
  });
  for (Citizen* citizen : all) {
    if (!citizen->IsAlive()) continue;
    // Membership tells what earlier frames saw. A citizen defending in frame 10 is added; if it is
    // alive but not defending in frame 11 while zombies are out, it has left the fight. One that
    // was never added may stay out of it.
    bool watched = defenders_.count(citizen) != 0;
    if (citizen->IsDefending()) {
      if (!citizen->IsBusy()) {
        return Fail("defenders",
                    citizen->Object()->Name() + " defends but is not busy while the wave is on");
      }
      defenders_.insert(citizen);
    } else if (watched) {
      return Fail("defenders", citizen->Object()->Name() + " left the fight before the wave ended");
    }
  }
  return true;
}

// A construction counts down on its building, which must therefore be on the map.
bool InvariantChecker::CheckConstructions() {
  GameScript* game = GameScript::Instance;
  if (!game) return true;
  for (Building* building : game->Buildings) {
    // Buildings that are not upgrading are skipped, so an inactive one is no fault by itself.
    if (!building || !building->IsUpgrading()) continue;
    if (!building->Object()->ActiveInHierarchy()) {
      return Fail("constructions",
                  building->Object()->Name() + " is being built but is not on the map");
    }
    if (!building->IsCountingDown()) {
      return Fail("constructions",
                  building->Object()->Name() + " is being built but its countdown does not run");
    }
  }
  return true;
}

// Carries one fault text through three pools; each later block runs only while it is empty, so the
// first fault is the one reported.
bool InvariantChecker::CheckPools() {
  std::string fault;
  if (stk::CitizenManager* citizens = LevelCitizens(); citizens && citizens->SpawnManager()) {
    const auto& pool = citizens->SpawnManager()->Pool;
    fault = PoolFault(pool, "citizen");
    // A pool can balance within itself and still disagree with the game: 10 taken and 5 idle match
    // 15 made, but with 9 living citizens one taken copy was not given back.
    if (fault.empty() && pool.TakenCount() != static_cast<int>(citizens->AllCitizens.size())) {
      fault = fmt::format("citizen pool: {0} taken but {1} citizens live", pool.TakenCount(),
                          citizens->AllCitizens.size());
    }
  }
  if (stk::EnemiesManager* enemies = LevelEnemies();
      fault.empty() && enemies && enemies->SpawnManager()) {
    const auto& pool = enemies->SpawnManager()->Pool;
    fault = PoolFault(pool, "zombie");
    if (fault.empty() && pool.TakenCount() != enemies->ActiveEnemyCount()) {
      fault = fmt::format("zombie pool: {0} taken but {1} zombies out", pool.TakenCount(),
                          enemies->ActiveEnemyCount());
    }
  }
  if (WallsAllersManager* alerts = WallsAllersManager::Instance;
      fault.empty() && alerts && alerts->AllertPool()) {
    fault = PoolFault(*alerts->AllertPool(), "wall alert");
  }
  return fault.empty() ? true : Fail("pool copies", fault);
}

bool InvariantChecker::CheckWaves() {
  GameScript* game = GameScript::Instance;
  stk::EnemiesManager* enemies = LevelEnemies();
  if (!game || !enemies) {
    // Forgetting the wave here makes zombies found in the next level count as a new wave with its
    // own clock.
    waveOn_ = false;
    return true;
  }
  bool on = !enemies->ActiveEnemies.empty();
  // A value below the full timeToLargeWave means the countdown has started. With a full value of
  // 120, zombies out at 119.5 are a fault, while at exactly 120 they are allowed.
  if (on && game->TimeToLargeWave.Value() < static_cast<float>(game->timeToLargeWave)) {
    return Fail("zombies between waves",
                fmt::format("{0} zombies out while the wave countdown runs ({1:.1f} s left)",
                            enemies->ActiveEnemies.size(), game->TimeToLargeWave.Value()));
  }
  // Only the change from no zombies to some starts a wave, so waveOn_ must still hold the previous
  // frame's answer here and is updated afterwards.
  if (on && !waveOn_) {
    ++waves_;
    waveSeconds_ = 0;
  }
  waveOn_ = on;
  if (!on) return true;
  waveSeconds_ += Time::DeltaTime();
  // Recorded before the limit is tested, so the longest wave includes one that fails for its
  // length.
  longestWave_ = std::max(longestWave_, waveSeconds_);
  if (waveSeconds_ > kMaxWaveSeconds) {
    return Fail("wave length", fmt::format("a wave has lasted {0:.0f} s of game time with {1} "
                                           "zombies still out",
                                           waveSeconds_, enemies->ActiveEnemies.size()));
  }
  return true;
}

bool InvariantChecker::CheckBalances() {
  MainScript* main = MainScript::Instance;
  stk::Economic* economic = Economic::Of(main);
  if (!economic) return true;
  for (const Currency& currency : economic->Currencies) {
    float value = currency.Value();
    // The finite test is needed beside the sign test because NaN compares false with everything
    // and would pass as not negative. A balance of exactly zero is valid.
    if (!std::isfinite(value) || value < 0) {
      return Fail("balance", fmt::format("{0} stands at {1}", currency.Name, value));
    }
  }
  return true;
}

bool InvariantChecker::CheckRoutines() {
  std::size_t live = Engine::Get().GetScheduler().LiveCount();
  // The maximum is raised before the ceiling is applied, so it also shows the count that broke it.
  // Exactly 4000 live routines pass and 4001 fail.
  mostRoutines_ = std::max(mostRoutines_, live);
  if (live <= kMaxLiveRoutines) return true;
  return Fail("live routines",
              fmt::format("{0} routines live, more than {1}", live, kMaxLiveRoutines));
}

// Each citizen watches its own stillness while it is on its way (see StuckWatch); one whose
// chain has ended stands at its last point, not on its way, and is left alone.
bool InvariantChecker::CheckStuckCitizens() {
  stk::CitizenManager* manager = LevelCitizens();
  if (!manager) return true;
  for (Citizen* citizen : manager->AllCitizens) {
    // The limit itself still passes: a citizen is reported once its stillness exceeds 60 seconds.
    if (!citizen || !citizen->IsAlive() || citizen->Stuck().Current() <= kStuckSeconds) continue;
    glm::vec3 pos = citizen->Object()->GetTransform().Position();
    ActionPoint* point = citizen->CurrentActionPoint();
    return Fail(
        "citizen stuck",
        fmt::format("{0} has stood at ({1:.1f}, {2:.1f}, {3:.1f}) for {4:.0f} s on its way "
                    "to {5}",
                    citizen->Object()->Name(), pos.x, pos.y, pos.z, citizen->Stuck().Current(),
                    point ? point->Object()->Name() : std::string("its next point")));
  }
  return true;
}

}  // namespace stk
