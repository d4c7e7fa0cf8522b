#pragma once
// --replay FILE: plays a recorded session back. Before every frame it queues the input the
// recording gives for that frame, keeps the screen at the recorded size and presses back
// where the player did; the run ends after as many frames as the session had (or after the
// last input, for a session that never ended). At the end its state is compared with the
// state the recorded session ended in.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/FrameSession.h"
#include "app/SessionRecording.h"

namespace stk {

class SessionReplay : public FrameSession {
 public:
  explicit SessionReplay(SessionRecording recording) : recording_(std::move(recording)) {}

  bool BeforeFrame(std::int64_t frame) override;
  bool TakesWindowInput() const override { return false; }

  // Where the end state differs from the recorded one ("/path: recorded vs replayed" a line,
  // at most limit lines); empty when they agree or the recording has no end state.
  std::string Differences(const nlohmann::ordered_json& dump, std::size_t limit = 10) const;
  bool HasEndState() const { return recording_.endDump.has_value(); }
  const SessionRecording& Recording() const { return recording_; }

 private:
  SessionRecording recording_;
  std::size_t next_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace stk
