// Frame rate of the real game in a 1280x720 window: Level_1 with every building up, a dozen
// citizens and a wave of zombies at the walls, each frame simulated, gathered, drawn,
// presented and finished. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/<dir>/bench/renderlevelbench
// The goal under Mesa's llvmpipe is 60 frames per second, 16.7 ms per frame.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/FrameBuilder.h"
#include "app/ServicesSetup.h"
#include "gameloop/GameScript.h"
#include "gameloop/IEnemiesManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/reflect/SceneFile.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Screen.h"

namespace stk {
namespace {
namespace fs = std::filesystem;

constexpr double kStep = 1.0 / 60.0;

// The shipped data, but with one-second day times: the first wave comes only after a day.
bool ShortDayData(const fs::path& to) {
  // With an error code the copy reports failure instead of throwing. Without an overwrite option a
  // file already at the target is an error, so the folder must be fresh.
  std::error_code ec;
  fs::copy(CommandLine::DefaultDataDir(""), to, fs::copy_options::recursive, ec);
  if (ec) return false;
  // The level's hub stands in the part of the town.
  const fs::path town = to / "scenes" / "Level_1" / "town.json";
  std::ifstream in(town);
  std::stringstream text;
  text << in.rdbuf();
  // The last two arguments turn exceptions off and let comments through; a broken file comes back
  // as discarded. The ordered type keeps the keys in the file's order when it is written back.
  auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false, true);
  if (json.is_discarded()) return false;
  bool found = false;
  for (auto& object : json["objects"]) {
    if (object["name"] != "Game") continue;
    for (auto& day : object["components"]["GameScript"]["dayTimes"]) day["Duration"] = 1;
    found = true;
  }
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the level is loaded from it.
  std::ofstream(town) << json.dump(1);
  // False when no object is named Game, since the days would then keep their shipped length.
  return found;
}

bool PrepareSave(const fs::path& dir) {
  fs::create_directories(dir);
  sqlite3* db = nullptr;
  if (sqlite3_open((dir / "prefs.sqlite3").c_str(), &db) != SQLITE_OK) return false;
  // The value column has no declared type, so SQLite stores 12 as an integer and 5.0 as a real,
  // matching the type named beside them. CREATE TABLE fails if the table exists, so this needs an
  // empty save folder.
  std::string sql =
      "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK "
      "(type IN ('int','float','string')), value);"
      "INSERT INTO preferences VALUES ('TutorGameDone','int',1),('TimelineEnd','int',1),"
      "('lvl1_agents','int',12),('TTLW_1','float',5.0);";
  for (const char* b :
       {"farm", "sawmill", "mine", "bakery", "hunters", "smithy", "palisade", "townhall"}) {
    sql += std::string("INSERT INTO preferences VALUES ('1_") + b + "_stage','int',2);";
  }
  for (int i = 0; i < 32; ++i) {
    sql +=
        "INSERT INTO preferences VALUES ('wall_1_" + std::to_string(i) + "_hp','float',100000.0);";
  }
  const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// The library may call this several times with growing iteration counts until the minimum time is
// reached. Each call builds its own data, save, window and engine state, and takes them down at
// the end.
void BM_Level1WaveFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display; run under xvfb-run");
    return;
  }
  // The final 0 keeps a driver already set in the environment; otherwise no sound device is
  // needed.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The process id keeps two runs at once out of each other's folder. Anything left under the same
  // name is removed first, because both preparing steps fail on existing files.
  const fs::path work =
      fs::temp_directory_path() / ("stockade_levelbench_" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  if (!ShortDayData(work / "data") || !PrepareSave(work / "save")) {
    state.SkipWithError("cannot prepare the level and the save");
    return;
  }
  WindowOptions wo;
  wo.width = 1280;
  wo.height = 720;
  wo.vsync = false;
  // The drawable size is read once before the loop and used for every frame, so the window has to
  // keep it.
  wo.resizable = false;
  std::string error;
  auto window = SdlWindow::Create(wo, &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    // The inner block ends the lifetime of the services and of the local renderer pointer before
    // the window, whose GL functions the renderer was given, is destroyed.
    AppOptions options;
    options.saveDir = (work / "save").string();
    options.dataDir = (work / "data").string();
    // A fixed clock and seed give each run the same starting conditions.
    options.utc = DateTime::ParseIso8601("2026-01-01T00:00:00Z");
    options.seed = 5;
    ServicesSetup services;
    if (!services.Install(options, true, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    auto renderer =
        std::make_shared<GlRenderer>(window->Gl(), window->IsGles(), options.dataDir + "/fonts");
    Engine::Get().SetService<Renderer>(renderer);
    const glm::ivec2 size = window->DrawableSize();
    Screen::SetSize(size.x, size.y);
    const std::string scenes = options.dataDir + "/scenes";
    SceneLoadResult main = SceneFile::LoadFile(scenes + "/Main.json");
    if (!main.scene) {
      state.SkipWithError("Main.json did not load");
      return;
    }
    // Set before the first frame, so that a scene asked for by name during play can be found.
    Engine::Get().Scenes().SetSource(SceneFile::DirectorySource(scenes));
    Engine::Get().Scenes().AddScene(std::move(main.scene));
    // Ten seconds of play: the wave is out and at the walls.
    for (int i = 0; i < 600; ++i) Engine::Get().Frame(kStep);

    InputQueue queue;
    using Clock = std::chrono::steady_clock;
    // Running totals in milliseconds. Each stretch begins at the time stamp that ended the one
    // before, so the four together cover the loop body without gaps; event handling counts as
    // simulation.
    double simulate = 0, gather = 0, draw = 0, present = 0;
    auto ms = [](Clock::time_point from, Clock::time_point to) {
      return std::chrono::duration<double, std::milli>(to - from).count();
    };
    for (auto _ : state) {
      const auto start = Clock::now();
      window->PumpEvents(queue);
      Engine::Get().Frame(kStep);
      const auto simulated = Clock::now();
      RenderFrame frame = FrameBuilder::Build(size);
      const auto gathered = Clock::now();
      renderer->Draw(frame);
      window->Gl().Finish();  // llvmpipe draws lazily: count the pixels, not just the calls
      const auto drawn = Clock::now();
      window->Present();
      // Waits for the presenting work here; otherwise it could spill into the next iteration's
      // simulation time.
      window->Gl().Finish();
      simulate += ms(start, simulated);
      gather += ms(simulated, gathered);
      draw += ms(gathered, drawn);
      present += ms(drawn, Clock::now());
    }
    // At least 1, so the means never divide by zero. A total of 900 ms over 180 frames gives 5 ms.
    const auto n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["simulate_ms"] = simulate / n;
    state.counters["gather_ms"] = gather / n;
    state.counters["draw_ms"] = draw / n;
    state.counters["present_ms"] = present / n;
    // Read before the engine is reset, and after the loop, so this is the count at the end of the
    // run, not at its start.
    IEnemiesManager* enemies = GameScript::Instance ? GameScript::Instance->Enemies() : nullptr;
    state.counters["zombies"] = enemies ? enemies->ActiveEnemyCount() : 0;
    const RenderStats stats = renderer->LastStats();
    state.counters["meshes"] = stats.meshInstances;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The engine is reset while the services still exist, then they shut down; the data and save
    // folder is removed only after both.
    Engine::Reset();
    services.Shutdown();
  }
  window.reset();
  fs::remove_all(work);
}
// Runs for at least three seconds of wall time, about 180 frames at 60 a second. A faster machine
// simulates more frames and so gets further into the wave.
BENCHMARK(BM_Level1WaveFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace stk
