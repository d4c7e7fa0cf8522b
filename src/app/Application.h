#pragma once
// The stockade program: command line, services, the application scene, a headless or
// windowed run of frames driven by an optional script, and the state dump at the end.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/RunOutcome.h"
#include "app/ScriptCommand.h"

namespace stk {

int RunApplication(int argc, char** argv);

class SdlWindow;
class SessionControl;
class ScriptRunner;
class ServicesSetup;

class Application {
 public:
  static constexpr const char* kMainScene = "Main";

  explicit Application(AppOptions options);
  ~Application();
  // Everything after the command line; returns the exit code.
  int Run();

  // --check-scene: prints every fault of the file, one a line; 2 when there is any.
  static int CheckScene(const std::string& path);

 private:
  bool LoadScript(std::vector<ScriptCommand>& commands);
  bool CheckOutputFolders();
  bool LoadMainScene();
  RunOutcome RunFrames(std::vector<ScriptCommand> commands);
  // ran: the application scene loaded and frames were run (exit handlers and dump due).
  RunOutcome RunHeadless(ServicesSetup& services, ScriptRunner* script, bool& ran);
#ifdef STOCKADE_HAVE_DESKTOP
  std::unique_ptr<SdlWindow> OpenWindow();
  RunOutcome RunInWindow(SdlWindow& window, ScriptRunner* script, bool& ran);
#endif
  int Finish(RunOutcome outcome);
  bool WriteDump();
  nlohmann::ordered_json EndState();

  AppOptions options_;
  std::unique_ptr<SessionControl> session_;  // --record / --replay
};

}  // namespace stk
