/*
 * Drives the engine through frames of fixed length with no window. Before each frame the runner
 * checks for a reason to stop and lets the script act, then the session has its turn, then the
 * engine runs and the audio device moves on by the same step. An outcome is changed only by a
 * failed scene load or a failed script.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdint>

#include "app/FrameSession.h"
#include "app/ScriptRunner.h"
#include "app/StopSignal.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace stk {

RunOutcome HeadlessRunner::Run() {
  RunOutcome outcome;
  // Counting whole frames keeps "--seconds 2" at exactly 120 frames.
  std::int64_t frames = seconds_ ? std::llround(*seconds_ / kFrameStep) : -1;
  // A negative count means no limit, so only BeforeFrame or the session ends such a run.
  for (std::int64_t i = 0; frames < 0 || i < frames; ++i) {
    if (!BeforeFrame(outcome)) break;
    if (session_ && !session_->BeforeFrame(i)) break;
    Engine::Get().Frame(kFrameStep);
    if (audio_) audio_->Advance(static_cast<float>(kFrameStep));
  }
  return outcome;
}

bool HeadlessRunner::SceneFailed(RunOutcome& outcome) {
  const std::string& failure = Engine::Get().Scenes().LoadFailure();
  if (failure.empty()) return false;
  outcome.exitCode = RunOutcome::kBadInput;
  // Without a line break find returns npos, and substr then keeps the whole text.
  outcome.message = failure.substr(0, failure.find('\n'));
  return true;
}

bool HeadlessRunner::BeforeFrame(RunOutcome& outcome) {
  // Checked first, so a requested stop or quit ends the run before a failed load or the script can
  // alter the outcome.
  if (StopSignal::Requested() || Engine::Get().QuitRequested()) return false;
  if (SceneFailed(outcome)) return false;
  if (!script_) return true;
  switch (script_->BeforeFrame(Time::RealTimeSinceStart())) {
    case ScriptRunner::Status::Running:
      return true;
    case ScriptRunner::Status::Finished:
      // With a set length the run goes on after the last command until its frames are used up;
      // otherwise it ends here.
      return seconds_.has_value();
    case ScriptRunner::Status::Quit:
      return false;
    case ScriptRunner::Status::Failed:
      outcome.exitCode = RunOutcome::kScriptFailed;
      outcome.message = script_->Error();
      return false;
  }
  return true;
}

}  // namespace stk
