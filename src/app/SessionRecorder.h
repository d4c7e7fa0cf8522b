#pragma once
// --record FILE: writes the session as it is played. The start conditions go first; then,
// before every frame, the input queued for the pointer system (the window's pointers and a
// script's alike), the screen size when it changes and the back key; at the end the number
// of frames and the state dump. The input is taken out of the queue and put back unchanged.
#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/FrameSession.h"
#include "app/SessionRecording.h"

namespace stk {

class SessionRecorder : public FrameSession {
 public:
  // False with error set when the file cannot be written.
  bool Open(const std::string& path, const SessionRecording& start, std::string& error);

  bool BeforeFrame(std::int64_t frame) override;
  void OnBack(std::int64_t frame) override;
  // The session is over: frames run and the state it ended in.
  void Finish(const nlohmann::ordered_json& dump);

  std::int64_t Frames() const { return frames_; }
  bool Failed() const { return !out_; }

 private:
  void Write(const std::string& line);

  std::ofstream out_;
  std::int64_t frames_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace stk
