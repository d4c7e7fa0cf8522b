#pragma once
// The shipped first town, run headless the way the program runs it: the services of a real
// run over a fresh save folder, the application scene from data/scenes, Level_1 loaded by
// the scene loader, frames of 1/60 s. A prepared save skips the tutorial and the opening
// cut-scene and brings back as many citizens as asked.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/ServicesSetup.h"
#include "gameloop/GameScript.h"
#include "gameloop/IEnemiesManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/reflect/SceneFile.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/Screen.h"
#include "population/CitizenManager.h"

namespace stk::bench {

class LevelRun {
 public:
  static constexpr double kFrameStep = 1.0 / 60.0;

  LevelRun() = default;
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;
  ~LevelRun() {
    Engine::Reset();
    services_.Shutdown();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // citizens < 0 keeps the save's own count (none for a new save). False with error set
  // when the level did not come up.
  bool Start(int citizens, std::string& error) {
    // The game's log stays quiet unless BENCH_LOG is set (to see why a level did not start).
    Log::SetStderr(getenv("BENCH_LOG") != nullptr);
    Engine::Reset();
    std::string pattern = (std::filesystem::temp_directory_path() / "stk-level-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      error = "cannot make a temp directory";
      return false;
    }
    dir_ = pattern;
    {
      auto store = SqlitePreferenceStore::Open(dir_);
      store->SetInt("TutorGameDone", 1);
      store->SetInt("TimelineEnd", 1);
      if (citizens >= 0) store->SetInt("lvl1_agents", citizens);
    }
    AppOptions options;
    options.headless = true;
    options.saveDir = dir_;
    options.seed = 7;
    options.utc = DateTime::FromParts(2026, 1, 1, 0, 0, 0);
    options.dataDir = STOCKADE_DATA_DIR;
    if (!services_.Install(options, false, error)) return false;
    Screen::SetSize(options.width, options.height);
    std::string scenes = options.dataDir + "/scenes";
    SceneLoadResult main = SceneFile::LoadFile(scenes + "/Main.json");
    if (!main.scene) {
      error = main.errors.empty() ? "Main.json did not load" : main.errors.front();
      return false;
    }
    // The town brings back no more citizens than its buildings have slots for, or than its
    // pool holds: a run with more citizens than that gets a pool of as many.
    Engine::Get().Scenes().SetSource([files = SceneFile::DirectorySource(scenes), citizens](
                                         const std::string& name, std::string& err) {
      std::unique_ptr<Scene> scene = files(name, err);
      if (scene && citizens > 0) {
        for (SceneObject* root : scene->Roots()) {
          for (CitizenManager* m : root->GetComponentsInChildren<CitizenManager>(true))
            m->capacity = std::max(m->capacity, citizens);
        }
      }
      return scene;
    });
    Engine::Get().Scenes().AddScene(std::move(main.scene));
    for (int i = 0; i < 600 && !Playing(); ++i) Frame();
    if (!Playing()) {
      error = "Level_1 did not start playing within 10 s";
      return false;
    }
    return true;
  }

  static bool Playing() { return GameScript::Instance && GameScript::Instance->IsPlaying; }
  static GameScript* Game() { return GameScript::Instance; }

  // A wave of `zombies`, whatever day it is.
  static int StartWave(int zombies) {
    GameScript* game = Game();
    IEnemiesManager* enemies = game ? game->Enemies() : nullptr;
    if (!enemies) return 0;
    game->SetDays(game->SkipDaysForFirstAttack() + 1);
    enemies->SpawnCount(zombies);
    return enemies->ActiveEnemyCount();
  }
  static int ActiveEnemies() {
    IEnemiesManager* enemies = Game() ? Game()->Enemies() : nullptr;
    return enemies ? enemies->ActiveEnemyCount() : 0;
  }

  static void Frame() { Engine::Get().Frame(kFrameStep); }
  static void Seconds(double seconds) {
    for (std::int64_t i = 0, n = static_cast<std::int64_t>(seconds * 60.0 + 0.5); i < n; ++i)
      Frame();
  }

  const std::string& SaveDir() const { return dir_; }

 private:
  std::string dir_;
  ServicesSetup services_;
};

}  // namespace stk::bench
