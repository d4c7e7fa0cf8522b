#pragma once
// Runs frames without a window: each frame is exactly 1/60 s of real time, run as fast as
// the CPU allows, until --seconds of frames have passed, the script quits or fails, the
// game asks to quit, or the process is told to stop. Without --seconds a script run ends
// with its last command.
#include <optional>

#include "app/RunOutcome.h"

namespace stk {

class FrameSession;
class NullAudioDevice;
class ScriptRunner;

class HeadlessRunner {
 public:
  static constexpr double kFrameStep = 1.0 / 60.0;

  HeadlessRunner(std::optional<double> seconds, ScriptRunner* script, NullAudioDevice* audio)
      : seconds_(seconds), script_(script), audio_(audio) {}

  // A recorded or replayed session takes part in every frame.
  void SetSession(FrameSession* session) { session_ = session; }
  RunOutcome Run();

  // True, with outcome set to exit code 2 and the first line of the error, once a scene of
  // the run could not be loaded (also for the window's runner).
  static bool SceneFailed(RunOutcome& outcome);

 private:
  // False when the run is over before the coming frame; outcome filled in then.
  bool BeforeFrame(RunOutcome& outcome);

  std::optional<double> seconds_;
  ScriptRunner* script_;
  NullAudioDevice* audio_;
  FrameSession* session_ = nullptr;
};

}  // namespace stk
