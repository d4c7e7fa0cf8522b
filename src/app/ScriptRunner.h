#pragma once
// Plays a parsed script against the frame loop. Before every frame the loop calls
// BeforeFrame, which starts the commands that are due and queues that frame's pointer
// records, so a gesture is spread over frames exactly like a finger: a tap goes down in one
// frame and up in the next; a drag goes down, moves every frame for its duration and then
// goes up. Waits and gesture durations count real time.
#include <string>
#include <vector>

#include "app/ScriptCommand.h"
#include "app/ScriptWorld.h"

namespace stk {

class ScriptRunner {
 public:
  static constexpr int kFirstFinger = 1000;  // same ids as real touch fingers

  enum class Status { Running, Finished, Quit, Failed };

  ScriptRunner(std::vector<ScriptCommand> commands, ScriptWorld& world);

  // now: real seconds since the start of the run, before the coming frame.
  Status BeforeFrame(double now);
  Status CurrentStatus() const { return status_; }
  // Why the run stopped, naming the script line; empty unless Failed.
  const std::string& Error() const { return error_; }

 private:
  struct Stroke {
    int id;
    glm::vec2 from, to;
  };
  struct Gesture {
    enum class Stage { Down, Moving, Up, Done };
    std::vector<Stroke> strokes;
    bool moves = false;
    bool touch = false;  // the touch screen's fingers rather than pointer records
    float seconds = 0;
    double started = 0;
    Stage stage = Stage::Done;
  };

  // Starts the command; false when it cannot be carried out (error_ set).
  bool Start(const ScriptCommand& command, double now);
  void StartTap(glm::vec2 at);
  void StartGesture(std::vector<Stroke> strokes, float seconds);
  static std::vector<Stroke> PinchStrokes(const std::vector<float>& n);
  // touch-tap, touch-drag, touch-pinch: the gestures above made by fingers.
  void StartTouch(const ScriptCommand& command);
  void StepGesture(double now);
  void Push(PointerSample::Phase phase, float fraction);
  bool Fail(const ScriptCommand& command, const std::string& why);

  std::vector<ScriptCommand> commands_;
  ScriptWorld& world_;
  size_t next_ = 0;
  double waitUntil_ = -1;
  Gesture gesture_;
  Status status_ = Status::Running;
  std::string error_;
};

}  // namespace stk
