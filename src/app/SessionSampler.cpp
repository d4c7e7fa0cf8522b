/*
 * Turns the running game into JSON lines on a play-time schedule. Open has to succeed before
 * Install, which hooks Step to the end of the engine's frame. Step lets Watch update the wave and
 * death counters before Write serializes a Sample, so a line includes what happened in its own
 * frame. Those counters carry over from sample to sample, while the town's figures are read from
 * the game's singletons at that moment.
 */
#include "app/SessionSampler.h"

#include <cmath>

#include "buildings/Building.h"
#include "buildings/ICitizenManager.h"
#include "buildings/IWorker.h"
#include "core/MainScript.h"
#include "core/SaveData.h"
#include "defence/Wall.h"
#include "defence/WallsManager.h"
#include "economy/Currency.h"
#include "economy/Economic.h"
#include "gameloop/GameScript.h"
#include "gameloop/IEnemiesManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace stk {

using ojson = nlohmann::ordered_json;

bool SessionSampler::Open(const std::string& path, double everySeconds, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the sample file " + path;
    return false;
  }
  // Zero, negative and NaN intervals all fall back to the default; an interval of 0 would make
  // every frame due.
  every_ = everySeconds > 0 ? everySeconds : kDefaultEverySeconds;
  return true;
}

void SessionSampler::Install() {
  if (installed_ || !out_.is_open()) return;
  hook_ = Engine::Get().AddHook(FramePhase::EndOfFrame, [this] { Step(Time::DeltaTime()); });
  installed_ = true;
}

void SessionSampler::Remove() {
  if (!installed_) return;
  Engine::Get().RemoveHook(hook_);
  installed_ = false;
}

void SessionSampler::Step(double gameStep) {
  GameScript* game = GameScript::Instance;
  if (!game || !game->IsPlaying) return;
  Watch();
  // The first sample is due at 0, before any time is added. The tolerance absorbs rounding in the
  // sum: a played_ of 59.9999999999 still meets a sample due at 60 instead of missing it by a
  // frame.
  if (played_ + 1e-9 >= nextSample_) {
    Write();
    // Counted from the due time, not from played_, so a late frame does not shift the schedule:
    // due at 60 and written at 60.4, the next is still due at 120.
    nextSample_ += every_;
  }
  played_ += gameStep;
}

void SessionSampler::Watch() {
  GameScript* game = GameScript::Instance;
  IEnemiesManager* enemies = game->Enemies();
  bool waveOn = enemies && enemies->ActiveEnemyCount() > 0;
  if (waveOn && !waveOn_) {
    ++waves_;
    waveLost_ = false;
  }
  waveOn_ = waveOn;
  // Citizens only fall to zombies: between waves, with no body left, there is nothing to see.
  if (!waveOn && bodies_.empty()) return;
  ICitizenManager* citizens = game->Citizens();
  std::unordered_set<const IWorker*> bodies;
  if (citizens) {
    for (IWorker* w : citizens->AllWorkers()) {
      if (!w || w->IsAlive()) continue;
      bodies.insert(w);
      if (bodies_.count(w)) continue;
      ++dead_;
      // Three deaths in one wave add 3 to dead_ but 1 to wavesLost_; a death seen with no wave on
      // adds to dead_ alone.
      if (waveOn && !waveLost_) {
        waveLost_ = true;
        ++wavesLost_;
      }
    }
  }
  // Replacing the set forgets workers that are alive again or gone from the list, so a reused
  // worker that dies later is counted anew.
  bodies_ = std::move(bodies);
}

ojson SessionSampler::Sample() const {
  ojson j;
  j["minute"] = std::llround(played_ / 60.0 * 1000.0) / 1000.0;
  j["playSeconds"] = played_;
  j["realSeconds"] = Time::RealTimeSinceStart();
  MainScript* main = MainScript::Instance;
  if (stk::Economic* economic = Economic::Of(main)) {
    for (const Currency& c : economic->Currencies) j[c.Name] = c.Value();
  }
  GameScript* game = GameScript::Instance;
  ICitizenManager* citizens = game ? game->Citizens() : nullptr;
  int living = 0, hungry = 0, sleepy = 0, needy = 0;
  if (citizens) {
    for (IWorker* w : citizens->AllWorkers()) {
      if (!w || !w->IsAlive()) continue;
      ++living;
      if (w->Hunger() == 0) ++hungry;
      if (w->Sleep() == 0) ++sleepy;
      // A worker at zero in both counts once here, so needy can be less than hungry plus sleepy.
      if (w->Hunger() == 0 || w->Sleep() == 0) ++needy;
    }
  }
  j["citizens"] = living;
  j["free"] = citizens ? citizens->FreeWorkers().size() : 0;
  j["hungry"] = hungry;
  j["sleepy"] = sleepy;
  j["needy"] = needy;  // hungry or exhausted, or both
  j["dead"] = dead_;
  double wallHealth = 0;
  if (WallsManager* walls = WallsManager::Instance) {
    for (Wall* w : walls->Walls) {
      if (w) wallHealth += w->Health.Value();
    }
  }
  j["wallHealth"] = wallHealth;
  j["wave"] = waves_;
  j["wavesLost"] = wavesLost_;
  j["waveOn"] = waveOn_;
  j["tutorialDone"] = main && main->SaveData && main->SaveData->TutorGameDone.Value();
  ojson buildings = ojson::object();
  if (game) {
    for (Building* b : game->Buildings) {
      if (!b) continue;
      ojson one;
      one["stage"] = b->Stage.Value();
      one["workers"] = b->Citizens.size();
      one["upgrading"] = b->IsUpgrading();
      buildings[b->slsName] = one;
    }
  }
  j["buildings"] = buildings;
  return j;
}

void SessionSampler::Write() {
  // The replace handler substitutes invalid UTF-8 in a name where the default would throw; indent
  // -1 keeps the sample on one line.
  out_ << Sample().dump(-1, ' ', false, ojson::error_handler_t::replace) << "\n";
  out_.flush();
  ++written_;
}

}  // namespace stk
