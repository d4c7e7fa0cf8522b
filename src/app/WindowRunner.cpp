/*
 * Drives the engine one displayed frame at a time in a desktop window. A pass pumps window events,
 * steps the script, forwards what the script injected, waits out a stay in the background, gives
 * the session its turn, and only then advances the engine, draws, presents and paces. Window
 * events gather in windowInput_ first, and Forward decides what reaches the engine. A quit from
 * the window, script, session, engine or stop signal leaves by the same loop exit, so a requested
 * screenshot is still taken.
 */
#include "app/WindowRunner.h"

#ifdef STOCKADE_HAVE_DESKTOP
#include <chrono>
#include <cmath>

#include "app/BackgroundPause.h"
#include "app/FrameBuilder.h"
#include "app/FrameClock.h"
#include "app/FrameSession.h"
#include "app/FrameTimes.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRunner.h"
#include "app/StopSignal.h"
#include "app/UiActions.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/EngineSettings.h"
#include "platform/services/UtcClock.h"
#include "platform/ui/Screen.h"

namespace stk {
namespace {
constexpr double kDefaultFrameRate = 60.0;
}  // namespace

WindowRunner::WindowRunner(SdlWindow& window, GlRenderer& renderer, InputQueue& engineInput)
    : window_(window), renderer_(renderer), engineInput_(engineInput) {
  frameSource_ = &FrameBuilder::Build;
}

RunOutcome WindowRunner::Run(std::optional<double> seconds, ScriptRunner* script,
                             const std::string& screenshot) {
  RunOutcome outcome;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto lastStart = last;
  // A replay counts whole frames as headless does, so "--seconds 2" is 120 frames in both.
  const bool replay = script != nullptr || session_ != nullptr;
  // Rounded because the quotient may land just under a whole number, and truncation would then
  // lose a frame. The -1 stands for no frame limit.
  const std::int64_t frames =
      replay && seconds ? std::llround(*seconds / HeadlessRunner::kFrameStep) : -1;
  for (std::int64_t frame = 0; !StopSignal::Requested() && !Engine::Get().QuitRequested();
       ++frame) {
    if (!ForwardInput(frame) || HeadlessRunner::SceneFailed(outcome)) break;
    // Replays stop by frame count, free play by the clock. With a limit of 120, frames 0 to 119
    // run and index 120 ends the loop.
    if (replay ? frames >= 0 && frame >= frames
               : seconds && Time::RealTimeSinceStart() >= *seconds) {
      break;
    }
    const bool more = StepScript(script, seconds.has_value(), outcome);
    // What the script sent through the window counts even when it ended the run there.
    if (!ForwardPending(frame)) break;
    if (window_.InBackground()) {
      if (!StayInBackground(frame)) break;
      last = Clock::now();  // the time away is no frame's step
    }
    // Acted on only here, so that a background stay asked for by the script's last command is
    // still served.
    if (!more) break;
    glm::ivec2 size = window_.DrawableSize();
    // Set before the session's turn, so a replay can put the recorded size in its place.
    Screen::SetSize(size.x, size.y);
    if (session_ && !session_->BeforeFrame(frame)) break;
    auto now = Clock::now();
    const auto start = now;
    const double step = FrameClock::Step(std::chrono::duration<double>(now - last).count(), replay);
    Engine::Get().Frame(step);
    // The cast gives null when there is no audio device or it is of another kind, and then nothing
    // needs advancing.
    if (auto* audio = dynamic_cast<SdlAudioDevice*>(Engine::Get().Service<AudioDevice>())) {
      audio->Advance(static_cast<float>(step));
    }
    last = now;
    Draw();
    window_.Present();
    if (times_) {
      using Ms = std::chrono::duration<double, std::milli>;
      auto done = Clock::now();
      // The first figure runs from before the engine's step until after Present, without the
      // pacing wait; the second, from start to start, includes that wait. Frame 0 has no
      // predecessor and reports 0.
      times_->Add(Ms(done - start).count(), frame == 0 ? 0.0 : Ms(start - lastStart).count());
    }
    lastStart = start;
    const EngineSettings* settings = Engine::Get().Service<EngineSettings>();
    window_.PaceFrame(settings && settings->targetFrameRate > 0 ? settings->targetFrameRate
                                                                : kDefaultFrameRate);
  }
  if (!screenshot.empty() && !renderer_.SaveScreenshot(screenshot)) {
    outcome.exitCode = RunOutcome::kBadInput;
    outcome.message = "cannot write the screenshot " + screenshot;
  }
  return outcome;
}

bool WindowRunner::ForwardInput(std::int64_t frame) {
  window_.PumpEvents(windowInput_);
  return Forward(windowInput_.Drain(), frame);
}

bool WindowRunner::ForwardPending(std::int64_t frame) {
  window_.DeliverPending(windowInput_);
  return Forward(windowInput_.Drain(), frame);
}

bool WindowRunner::StayInBackground(std::int64_t frame) {
  BackgroundPause::Enter();
  auto* audio = dynamic_cast<SdlAudioDevice*>(Engine::Get().Service<AudioDevice>());
  if (audio) audio->SetPaused(true);
  // The predicate lets a stop signal end the wait while the window is still in the background.
  const SdlWindow::Away away =
      window_.WaitWhileInBackground(windowInput_, [] { return StopSignal::Requested(); });
  if (audio) audio->SetPaused(false);
  // A simulated clock does not see the time away go by unless it is told.
  const UtcClock* clock = Engine::Get().Service<UtcClock>();
  BackgroundPause::Leave(away.seconds, away.simulated || (clock && clock->IsSimulated()));
  return Forward(windowInput_.Drain(), frame);
}

bool WindowRunner::Forward(InputBatch batch, std::int64_t frame) {
  // A session that supplies its own input drops the window's pointers and keys, but closing the
  // window still ends the run.
  if (session_ && !session_->TakesWindowInput()) return !batch.quitRequested;
  for (const PointerSample& p : batch.pointers) engineInput_.PushPointer(p);
  for (const KeyEvent& k : batch.keys) {
    // F11 has already switched full screen inside the window.
    if (k.key != Key::Escape) continue;
    // The session is told before the handlers run, with the frame the press belongs to, so a
    // recording can place it on the same frame in a replay.
    if (session_) session_->OnBack(frame);
    UiActions::Back();
  }
  return !batch.quitRequested;
}

bool WindowRunner::StepScript(ScriptRunner* script, bool timed, RunOutcome& outcome) {
  if (!script) return true;
  switch (script->BeforeFrame(Time::RealTimeSinceStart())) {
    case ScriptRunner::Status::Running:
      return true;
    case ScriptRunner::Status::Finished:
      return timed;  // as headless: without --seconds the last command ends the run
    case ScriptRunner::Status::Quit:
      return false;
    case ScriptRunner::Status::Failed:
      outcome.exitCode = RunOutcome::kScriptFailed;
      outcome.message = script->Error();
      return false;
  }
  return true;
}

void WindowRunner::Draw() {
  renderer_.BeginFrame();
  renderer_.Draw(frameSource_(window_.DrawableSize()));
}

}  // namespace stk
#endif
