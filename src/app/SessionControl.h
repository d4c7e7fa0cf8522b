#pragma once
// --record and --replay around one run: fixes what a recording needs to be played back
// (a seed, a simulated UTC clock, a fixed frame step), writes or reads the start conditions,
// and at the end writes the end state into the recording or compares the replay's with it.
//
// A replay never touches a player's save: without --save-dir it plays in a fresh folder of
// its own, removed afterwards, and it refuses a --save-dir whose store already holds data.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/RunOutcome.h"

namespace stk {

class FrameSession;
class SessionRecorder;
class SessionReplay;

class SessionControl {
 public:
  SessionControl();
  ~SessionControl();
  SessionControl(const SessionControl&) = delete;
  SessionControl& operator=(const SessionControl&) = delete;

  // Before the services start: a replay's start conditions go into options (and its save
  // folder, when none is given); a recording gets a seed and a clock if it has none.
  bool Prepare(AppOptions& options, std::string& error);
  // Once the store is open: a replay's save is written into it, a recording's read from it.
  bool Start(const AppOptions& options, std::string& error);

  // Null when the run is neither recorded nor replayed.
  FrameSession* Session() const;
  bool Active() const { return Session() != nullptr; }

  // After the run's exit handlers, with the state the run ended in.
  void Finish(const nlohmann::ordered_json& endState, RunOutcome& outcome);

 private:
  std::unique_ptr<SessionRecorder> recorder_;
  std::unique_ptr<SessionReplay> replay_;
  std::string recordPath_;
  std::string tempSaveDir_;  // removed at the end
};

}  // namespace stk
