#pragma once
// Runs frames in the desktop window at the display's pace: the window's input goes to the
// engine (Escape as the back action), the frame is drawn and presented. Ends when the window
// is closed, the script quits or fails, --seconds of frames have passed or the game asks.
//
// A scripted run is a replay: every displayed frame advances the game by exactly 1/60 s,
// whatever the display managed, and the run ends on the same frame as the same script run
// headless, so both end in the same state. Free play follows the wall clock.
// Only built with the desktop back ends.
#ifdef STOCKADE_HAVE_DESKTOP
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/RunOutcome.h"
#include "platform/input/InputQueue.h"
#include "platform/render/RenderFrame.h"

namespace stk {

class FrameSession;
class FrameTimes;
class GlRenderer;
class ScriptRunner;
class SdlWindow;

class WindowRunner {
 public:
  // What to draw each frame, sized to the drawable area.
  using FrameSource = std::function<RenderFrame(glm::ivec2 viewport)>;

  WindowRunner(SdlWindow& window, GlRenderer& renderer, InputQueue& engineInput);

  void SetFrameSource(FrameSource source) { frameSource_ = std::move(source); }
  // A recorded or replayed session: stepped by 1/60 s a frame, as a scripted run.
  void SetSession(FrameSession* session) { session_ = session; }
  // Every displayed frame's time is added here (none when null).
  void SetFrameTimes(FrameTimes* times) { times_ = times; }
  RunOutcome Run(std::optional<double> seconds, ScriptRunner* script,
                 const std::string& screenshot);

 private:
  // Window events of one frame: pointers to the engine, Escape to the back action.
  bool ForwardInput(std::int64_t frame);
  // What came through the window after that (the script's fingers); false on a quit.
  bool ForwardPending(std::int64_t frame);
  bool Forward(InputBatch batch, std::int64_t frame);
  // While the app is in the background no frame runs; false when it was asked to quit.
  bool StayInBackground(std::int64_t frame);
  // False when the run is over before the coming frame; outcome filled in then.
  bool StepScript(ScriptRunner* script, bool timed, RunOutcome& outcome);
  void Draw();

  SdlWindow& window_;
  GlRenderer& renderer_;
  InputQueue& engineInput_;
  InputQueue windowInput_;
  FrameSource frameSource_;
  FrameSession* session_ = nullptr;
  FrameTimes* times_ = nullptr;
};

}  // namespace stk
#endif
