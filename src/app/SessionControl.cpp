/*
 * Wraps one run in recording or replaying, in three steps that must come in this order. Prepare
 * fills the options before the services read them: from a loaded recording for a replay, or with a
 * fixed seed and time for a recording. Start needs the engine's store to be open, and copies the
 * save rows into it or out of it. Finish takes the end state, and either closes the recording with
 * it or turns differences into the run's outcome.
 */
#include "app/SessionControl.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/SessionRecorder.h"
#include "app/SessionReplay.h"
#include "platform/core/Engine.h"
#include "platform/services/UtcClock.h"
#include "platform/store/PreferenceStore.h"

namespace stk {
namespace fs = std::filesystem;

SessionControl::SessionControl() = default;

// A failed removal is ignored through ec, since a destructor must not throw. A folder given by
// --save-dir leaves tempSaveDir_ empty and stays.
SessionControl::~SessionControl() {
  if (tempSaveDir_.empty()) return;
  std::error_code ec;
  fs::remove_all(tempSaveDir_, ec);
}

// A Prepare call sets at most one of the two: its replay branch returns before options.record is
// looked at.
FrameSession* SessionControl::Session() const {
  if (replay_) return replay_.get();
  return recorder_.get();
}

bool SessionControl::Prepare(AppOptions& options, std::string& error) {
  if (!options.replay.empty()) {
    std::optional<SessionRecording> recording = SessionRecording::Load(options.replay, error);
    if (!recording) return false;
    options.seed = recording->seed;
    options.utc = DateTime::ParseIso8601(recording->utc);
    options.width = recording->width;
    options.height = recording->height;
    options.autoplay = recording->autoplay;
    options.noRepairs = recording->noRepairs;
    options.cheats = recording->cheats;
    if (options.saveDir.empty()) {
      std::error_code ec;
      std::string pattern = (fs::temp_directory_path(ec) / "stockade-replay-XXXXXX").string();
      // mkdtemp makes the folder and writes its name over the XXXXXX in place, hence the writable
      // buffer; afterwards pattern is the real path.
      if (ec || !mkdtemp(pattern.data())) {
        error = "cannot make a save folder for the replay under " +
                fs::temp_directory_path(ec).string();
        return false;
      }
      tempSaveDir_ = options.saveDir = pattern;
    }
    replay_ = std::make_unique<SessionReplay>(std::move(*recording));
    return true;
  }
  if (!options.record.empty()) {
    // Played back, the session must meet the same random numbers and the same times.
    if (!options.seed) {
      // Clearing the top bit keeps the seed within 0 to 2^63 - 1.
      options.seed = static_cast<std::uint64_t>(
          std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffffffffffff);
    }
    // Going through the text drops whatever part of the time the header cannot hold, so this run
    // starts from the same instant a replay will parse.
    if (!options.utc) options.utc = DateTime::ParseIso8601(UtcClock::SystemNow().ToIso8601());
    if (!options.utc) {
      error = "cannot read the system clock to start the recording";
      return false;
    }
    recordPath_ = options.record;
    recorder_ = std::make_unique<SessionRecorder>();
  }
  return true;
}

bool SessionControl::Start(const AppOptions& options, std::string& error) {
  PreferenceStore* store = Engine::Get().Service<PreferenceStore>();
  // Without a store an ordinary run may go on; a recorded or replayed one fails.
  if (!store) {
    if (Active()) error = "no store to record or replay the save in";
    return !Active();
  }
  if (replay_) {
    if (!store->Keys().empty()) {
      error = "--replay plays in a fresh save: the store in " + options.saveDir +
              " already holds data (give an empty --save-dir, or none)";
      return false;
    }
    // Loading has checked each value against its type, so these get calls do not meet a text where
    // a number is due.
    for (const SavedRow& row : replay_->Recording().save) {
      switch (row.type) {
        case PrefType::Int:
          store->SetInt(row.key, row.value.get<int>());
          break;
        case PrefType::Float:
          store->SetFloat(row.key, row.value.get<float>());
          break;
        case PrefType::String:
          store->SetString(row.key, row.value.get<std::string>());
          break;
      }
    }
    return true;
  }
  if (!recorder_) return true;
  SessionRecording start;
  start.seed = options.seed.value_or(0);
  start.utc = options.utc ? options.utc->ToIso8601() : std::string();
  start.width = options.width;
  start.height = options.height;
  start.autoplay = options.autoplay;
  start.noRepairs = options.noRepairs;
  start.cheats = options.cheats;
  for (const std::string& key : store->Keys()) {
    std::optional<PrefType> type = store->TypeOf(key);
    if (!type) continue;
    SavedRow row{key, *type, {}};
    if (*type == PrefType::Int) row.value = store->GetInt(key).value_or(0);
    if (*type == PrefType::Float) row.value = store->GetFloat(key).value_or(0.0f);
    if (*type == PrefType::String) row.value = store->GetString(key).value_or(std::string());
    start.save.push_back(std::move(row));
  }
  return recorder_->Open(recordPath_, start, error);
}

void SessionControl::Finish(const nlohmann::ordered_json& endState, RunOutcome& outcome) {
  if (recorder_) {
    recorder_->Finish(endState);
    // An earlier failure keeps its own exit code and message; only a good outcome is replaced.
    if (recorder_->Failed() && outcome.exitCode == RunOutcome::kOk) {
      outcome = {RunOutcome::kBadInput, "cannot write the recording " + recordPath_};
    }
  }
  if (replay_ && replay_->HasEndState()) {
    std::string differences = replay_->Differences(endState);
    if (!differences.empty() && outcome.exitCode == RunOutcome::kOk) {
      outcome = {RunOutcome::kReplayDiffers,
                 "the replay ended in another state than the recorded session:\n" + differences};
    }
  }
}

}  // namespace stk
