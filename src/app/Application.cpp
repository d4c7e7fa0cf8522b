/*
 * Carries one run of the program from the command line to the exit code. RunApplication prints the
 * parser's answer, checks a single scene file, or builds an Application, whose Run vets the
 * script, the output folders and the session before any frame. RunFrames then opens the window if
 * it can, installs the services, lets the windowed or headless path load the scene and run, and
 * writes the results. Teardown has a fixed order: hooks off, quit handlers, recording and dump,
 * engine reset, services shut down. Failures travel up as a RunOutcome, which Finish turns into a
 * message and a code.
 */
#include "app/Application.h"

#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"

#include <fmt/format.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "app/AutoPlayer.h"
#include "app/BaseDump.h"
#include "app/CommandLine.h"
#include "app/EngineScriptWorld.h"
#include "app/FrameTimes.h"
#include "app/HeadlessRunner.h"
#include "app/InvariantChecker.h"
#include "app/ScreenDump.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/ServicesSetup.h"
#include "app/SessionControl.h"
#include "app/SessionSampler.h"
#include "app/StopSignal.h"
#include "app/WindowRunner.h"
#include "app/WindowScriptWorld.h"
#include "debug/CheatUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StateDump.h"
#include "platform/reflect/SceneFile.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Screen.h"
#ifdef STOCKADE_HAVE_DESKTOP
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#endif

namespace stk {
namespace {

void PrintError(const std::string& text) { std::cerr << "stockade: " << text << "\n"; }

#ifdef STOCKADE_HAVE_DESKTOP
// SDL would otherwise settle for an off-screen driver and run a window nobody can see. An
// explicit SDL_VIDEODRIVER is left to SDL. Android is Linux too, but has neither variable
// and always a screen.
bool NoDisplay(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
  // A variable set to an empty text counts as unset, so DISPLAY= is treated like no DISPLAY at
  // all.
  auto unset = [](const char* name) {
    const char* v = std::getenv(name);
    return !v || !*v;
  };
  if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return true;
  }
#endif
  (void)why;
  return false;
}
#endif

}  // namespace

int RunApplication(int argc, char** argv) {
  CommandLineResult parsed = CommandLine::Parse(argc, argv);
  // Output with code 0, such as the help text, goes to stdout where it can be piped; errors go to
  // stderr.
  if (parsed.exitCode != CommandLineResult::kRun) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output << std::flush;
    return parsed.exitCode;
  }
  // Answered before an Application exists, so a scene check prepares no session, installs no
  // services and opens no window.
  if (!parsed.options.checkScene.empty()) return Application::CheckScene(parsed.options.checkScene);
  return Application(std::move(parsed.options)).Run();
}

int Application::CheckScene(const std::string& path) {
  // The faults are this command's result, so they go to stdout without the program prefix that
  // PrintError adds on stderr.
  std::vector<std::string> faults = SceneFile::Check(path);
  for (const std::string& fault : faults) std::cout << fault << "\n";
  std::cout << std::flush;
  return faults.empty() ? RunOutcome::kOk : RunOutcome::kBadInput;
}

Application::Application(AppOptions options)
    : options_(std::move(options)), session_(std::make_unique<SessionControl>()) {}

// Defined here because the header only declares SessionControl, and unique_ptr needs the complete
// type to delete it.
Application::~Application() = default;

int Application::Run() {
  std::vector<ScriptCommand> commands;
  // The script comes first, and a fault in it ends the run before the folders are looked at.
  if (!LoadScript(commands) || !CheckOutputFolders()) return RunOutcome::kBadInput;
  std::string error;
  if (!session_->Prepare(options_, error)) {
    PrintError(error);
    return RunOutcome::kBadInput;
  }
  StopSignal::Install();
  RunOutcome outcome = RunFrames(std::move(commands));
  return Finish(std::move(outcome));
}

bool Application::LoadScript(std::vector<ScriptCommand>& commands) {
  if (options_.script.empty()) return true;
  ScriptParseResult script = Script::LoadFile(options_.script);
  // Every parse error is printed, so a script can be corrected in one go. The commands are handed
  // over even then, but Run stops on the false result and never plays them.
  for (const std::string& error : script.errors) PrintError(error);
  commands = std::move(script.commands);
  return script.errors.empty();
}

bool Application::CheckOutputFolders() {
  // Found out now rather than after a long run whose dump would be lost.
  for (const std::string* path : {&options_.dumpState, &options_.screenshot, &options_.frameTimes,
                                  &options_.sample, &options_.record}) {
    if (path->empty()) continue;
    std::filesystem::path folder = std::filesystem::path(*path).parent_path();
    std::error_code ec;
    // A bare name such as state.json has an empty parent path, meaning the working directory, and
    // passes. With the error_code overload a folder that cannot be examined counts as absent
    // instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      PrintError("no folder " + folder.string() + " to write " + *path + " in");
      return false;
    }
  }
  if (!options_.traceWrites.empty()) {
    // The journal is opened for appending, as the store will; a run that cannot keep it
    // would tell the crash harness nothing.
    std::FILE* journal = std::fopen(options_.traceWrites.c_str(), "a");
    // Append mode creates an absent journal and keeps the lines of an existing one, so this test
    // loses nothing.
    if (!journal) {
      PrintError("--trace-writes: cannot write " + options_.traceWrites + " (" +
                 std::strerror(errno) + ")");
      return false;
    }
    std::fclose(journal);
  }
  return true;
}

bool Application::LoadMainScene() {
  // Players never see the debug panel; --cheats (or a recording made with it) shows it.
  CheatUI::PanelAllowed = options_.cheats;
  std::string dir = options_.dataDir + "/scenes";
  std::string file = dir + "/" + kMainScene + ".json";
  SceneLoadResult result = SceneFile::LoadFile(file);
  for (const std::string& error : result.errors) PrintError(error);
  // Only a null scene is fatal: errors reported beside a loaded scene are printed and the run goes
  // on. The general message is for a loader that gave no reason, so that a failure is not silent.
  if (!result.scene) {
    if (result.errors.empty()) PrintError(file + ": the application scene did not load");
    return false;
  }
  // The folder is set before the scene goes in, so further scenes can be loaded from it as soon as
  // the main one is there.
  Engine::Get().Scenes().SetSource(SceneFile::DirectorySource(dir));
  Engine::Get().Scenes().AddScene(std::move(result.scene));
  return true;
}

#ifdef STOCKADE_HAVE_DESKTOP
// Returns null when there is no display or the window cannot be created. RunFrames takes that as a
// fallback to headless, not as a failed run.
std::unique_ptr<SdlWindow> Application::OpenWindow() {
  WindowOptions wo;
  wo.width = options_.width;
  wo.height = options_.height;
  wo.forceGles = options_.gles;
  std::string error;
  std::unique_ptr<SdlWindow> window;
  if (!NoDisplay(error)) window = SdlWindow::Create(wo, &error);
  if (!window) {
    PrintError("no window could be opened (" + error + "); running headless");
    return window;
  }
  // Which API draws matters when two runs' pictures are compared (--gles against core).
  Log::Info(std::string(window->IsGles() ? "Drawing with OpenGL ES: " : "Drawing with OpenGL: ") +
            window->GlVersion());
  return window;
}

RunOutcome Application::RunInWindow(SdlWindow& window, ScriptRunner* script, bool& ran) {
  auto renderer =
      std::make_shared<GlRenderer>(window.Gl(), window.IsGles(), options_.dataDir + "/fonts");
  if (!renderer->Ok()) PrintError("the renderer did not start: " + renderer->Error());
  Engine::Get().SetService<Renderer>(renderer);
  // The drawable area can differ from the size asked for with --size, so the real one replaces it
  // before the scene loads.
  glm::ivec2 size = window.DrawableSize();
  Screen::SetSize(size.x, size.y);
  if (!LoadMainScene()) return {RunOutcome::kBadInput, ""};
  // Set only once the scene is in. After a failed load it stays false, and RunFrames then skips
  // the quit handlers, the recording's end and the dump.
  ran = true;
  WindowRunner runner(window, *renderer, EngineScriptWorld::EngineInput());
  runner.SetSession(session_->Session());
  FrameTimes times;
  if (!options_.frameTimes.empty()) runner.SetFrameTimes(&times);
  RunOutcome outcome = runner.Run(options_.seconds, script, options_.screenshot);
  if (!options_.frameTimes.empty()) {
    std::string error;
    if (!times.Write(options_.frameTimes, error)) {
      // A failed write only spoils a run that was fine until now; an earlier failure keeps its own
      // code and message.
      if (outcome.exitCode == RunOutcome::kOk) outcome = {RunOutcome::kBadInput, error};
    } else {
      Log::Info(fmt::format("Frame times: {0} frames, work p50 {1:.2f} ms, p99 {2:.2f} ms",
                            times.Count(), times.WorkPercentile(50), times.WorkPercentile(99)));
    }
  }
  return outcome;
}
#endif

RunOutcome Application::RunHeadless(ServicesSetup& services, ScriptRunner* script, bool& ran) {
  Engine::Get().SetService<Renderer>(
      std::make_shared<HeadlessRenderer>(options_.dataDir + "/fonts"));
  if (!LoadMainScene()) return {RunOutcome::kBadInput, ""};
  ran = true;
  HeadlessRunner runner(options_.seconds, script, services.SilentAudio());
  runner.SetSession(session_->Session());
  return runner.Run();
}

RunOutcome Application::RunFrames(std::vector<ScriptCommand> commands) {
  // This starts as what the options ask for and becomes what was really obtained. Everything below
  // goes by the final value.
  bool windowed = !options_.headless;
#ifdef STOCKADE_HAVE_DESKTOP
  std::unique_ptr<SdlWindow> window;
  if (windowed) window = OpenWindow();
  windowed = window != nullptr;
#else
  if (windowed) PrintError("built without the desktop client; running headless");
  windowed = false;
#endif
  // A notice, not an error: the command line already refuses --headless with --screenshot, so what
  // is left is a run that wanted a window and got none.
  if (!windowed && !options_.screenshot.empty()) {
    PrintError("no screenshot is written without a window");
  }
  if (!windowed && !options_.frameTimes.empty()) {
    PrintError("no frame times are recorded without a window");
  }

  ServicesSetup services;
  std::string error;
  // Install is told whether there really is a window, which is why opening one had to come first.
  if (!services.Install(options_, windowed, error)) return {RunOutcome::kBadInput, error};
  Screen::SetSize(options_.width, options_.height);
  Screen::SetSafeInsets(options_.safeArea);
  // A press that no widget takes reaches the colliders under it (wall alerts, markers).
  EventSystem::Get().SetWorldPressHandler([](glm::vec2 p) { Physics::PressAt(p); });
  BaseDump::Register();
  ScreenDump::Register();

  // Both runners load the scene later, so what the session sets up here is in place before the
  // scene exists.
  if (!session_->Start(options_, error)) {
    // The same order as at the normal end: the engine lets go of its scenes before the services
    // they use shut down.
    Engine::Reset();
    services.Shutdown();
    return {RunOutcome::kBadInput, error};
  }

  // Kept outside the block below, so it survives while the script, its world and the hooks' owners
  // are destroyed ahead of the services.
  RunOutcome outcome;
  {
    // Declared before the script runner, which is given a reference to it: locals die in reverse
    // order, so the world outlives the runner.
    std::unique_ptr<ScriptWorld> world = std::make_unique<EngineScriptWorld>();
#ifdef STOCKADE_HAVE_DESKTOP
    // A window's fingers and background trips go through the window's own events.
    if (windowed) world = std::make_unique<WindowScriptWorld>(*window);
#endif
    std::unique_ptr<ScriptRunner> script;
    if (!options_.script.empty()) {
      script = std::make_unique<ScriptRunner>(std::move(commands), *world);
    }
    // Built in every run but hooked in only with --autoplay. Its Remove does nothing when it was
    // never installed, so the call further down needs no condition.
    AutoPlayer autoPlayer;
    autoPlayer.repairs = !options_.noRepairs;
    if (options_.autoplay) autoPlayer.Install();
    SessionSampler sampler;
    if (!options_.sample.empty()) {
      // Opened before the scene loads, so a sample file that cannot be written ends the run at
      // once and not after hours of play.
      if (!sampler.Open(options_.sample, options_.sampleEvery, error)) {
        Engine::Reset();
        services.Shutdown();
        return {RunOutcome::kBadInput, error};
      }
      sampler.Install();
    }
#ifdef STOCKADE_CHECKS
    InvariantChecker checker;
    checker.Install();
    Log::Info("Invariant checks are on");
#endif
    bool ran = false;
#ifdef STOCKADE_HAVE_DESKTOP
    if (windowed) outcome = RunInWindow(*window, script.get(), ran);
#endif
    // A separate test and not an else, because a build without the desktop client has only this
    // branch.
    if (!windowed) outcome = RunHeadless(services, script.get(), ran);
    autoPlayer.Remove();
    sampler.Remove();
#ifdef STOCKADE_CHECKS
    checker.Remove();
    // A broken invariant replaces whatever the run returned, even another failure. The dump below
    // is still written, since that depends on ran and not on the outcome.
    if (!checker.Broken().empty()) {
      outcome = {RunOutcome::kInvariantBroken, "invariant broken: " + checker.Broken()};
    } else if (ran) {
      Log::Info(
          fmt::format("Invariants held over {0} frames, {1} waves (longest {2:.0f} s), "
                      "at most {3} live routines",
                      checker.FramesChecked(), checker.WavesSeen(), checker.LongestWaveSeconds(),
                      checker.MostLiveRoutines()));
    }
#endif
    if (ran) {
      // The report counts the living citizens, so it comes before the quit handlers run. The
      // session's end state and the dump are both built after them and include what they changed.
      if (options_.autoplay) autoPlayer.Report();
      Engine::Get().ApplicationQuit();
      if (session_->Active()) session_->Finish(EndState(), outcome);
      // WriteDump stands first in the condition so that a failed run gets its dump too; only the
      // replacement of the outcome depends on the run having gone well.
      if (!WriteDump() && outcome.exitCode == RunOutcome::kOk) {
        outcome = {RunOutcome::kBadInput, "cannot write the state dump to " + options_.dumpState};
      }
    }
    // The scenes go while the services they use still exist; the window and its GL context
    // outlive the renderer.
    Engine::Reset();
  }
  services.Shutdown();
  return outcome;
}

// A dump section that throws yields a JSON null here, so the session can still be finished.
nlohmann::ordered_json Application::EndState() {
  try {
    return StateDump::Build();
  } catch (const std::exception& e) {
    PrintError(std::string("a state dump section failed: ") + e.what());
    return nlohmann::ordered_json();
  }
}

bool Application::WriteDump() {
  if (options_.dumpState.empty()) return true;
  std::string text;
  try {
    // Indents by two spaces and leaves non-ASCII text as it is. The replace handler swaps invalid
    // UTF-8 for the replacement character, where the default handler would throw and cost the
    // whole dump.
    text = StateDump::Build().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  } catch (const std::exception& e) {
    PrintError(std::string("a state dump section failed: ") + e.what());
    return false;
  }
  // The text is complete before the file is opened, so a section that throws leaves an earlier
  // dump untouched.
  std::ofstream out(options_.dumpState, std::ios::binary | std::ios::trunc);
  out << text << "\n";
  // Buffered text may reach the disk only at the close, so the stream's state is tested after it;
  // a full disk then counts as a failure.
  out.close();
  return static_cast<bool>(out);
}

int Application::Finish(RunOutcome outcome) {
  // An empty message is normal, also for a failure: LoadMainScene prints its own errors, and its
  // callers return only the code.
  if (!outcome.message.empty()) PrintError(outcome.message);
  return outcome.exitCode;
}

}  // namespace stk
