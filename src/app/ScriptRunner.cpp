/*
 * Steps through the commands once per frame, as a small state machine. BeforeFrame first settles a
 * pending wait, then a gesture in progress, and only then starts the next command, so at most one
 * of these is active at a time. Start either acts at once through the world or sets up waitUntil_
 * or gesture_ for later calls to work off. Once the status leaves Running, further calls just
 * return it.
 */
#include "app/ScriptRunner.h"

#include <algorithm>

namespace stk {
namespace {
// Frames come in steps of 1/60 s; a wait that is due within this is over.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptWorld& world)
    : commands_(std::move(commands)), world_(world) {}

ScriptRunner::Status ScriptRunner::BeforeFrame(double now) {
  // Commands that finish at once, such as a cheat, run one after another in the same frame. A new
  // gesture also gets its first step in the call that starts it.
  while (status_ == Status::Running) {
    if (waitUntil_ >= 0) {
      if (now + kTimeSlack < waitUntil_) return status_;
      waitUntil_ = -1;
    }
    if (gesture_.stage != Gesture::Stage::Done) {
      // One step per frame: even after the finger goes up the call returns, so the next command
      // starts in the following frame.
      StepGesture(now);
      return status_;
    }
    if (next_ >= commands_.size()) {
      status_ = Status::Finished;
      break;
    }
    if (!Start(commands_[next_++], now)) status_ = Status::Failed;
  }
  return status_;
}

bool ScriptRunner::Start(const ScriptCommand& c, double now) {
  const auto& n = c.numbers;
  switch (c.kind) {
    case ScriptCommand::Kind::Wait:
      waitUntil_ = now + n[0];
      return true;
    case ScriptCommand::Kind::Tap:
      StartTap({n[0], n[1]});
      return true;
    case ScriptCommand::Kind::TapObject:
    case ScriptCommand::Kind::Click: {
      // The position is looked up once, when the command starts; the finger goes down and up at
      // that point even if the object moves meanwhile.
      ScreenPoint p = c.kind == ScriptCommand::Kind::Click ? world_.FindButton(c.target)
                                                           : world_.ProjectObject(c.target);
      if (!p.point) return Fail(c, p.error);
      StartTap(*p.point);
      return true;
    }
    case ScriptCommand::Kind::Drag:
      StartGesture({{kFirstFinger, {n[0], n[1]}, {n[2], n[3]}}}, n[4]);
      return true;
    case ScriptCommand::Kind::Pinch:
      StartGesture(PinchStrokes(n), n[4]);
      return true;
    case ScriptCommand::Kind::TouchTap:
    case ScriptCommand::Kind::TouchDrag:
    case ScriptCommand::Kind::TouchPinch:
      StartTouch(c);
      return true;
    case ScriptCommand::Kind::Background: {
      std::string error = world_.Background(n[0]);
      return error.empty() || Fail(c, error);
    }
    case ScriptCommand::Kind::Cheat: {
      std::string error = world_.RunCheat(c.target, c.args);
      return error.empty() || Fail(c, error);
    }
    case ScriptCommand::Kind::Quit:
      status_ = Status::Quit;
      return true;
  }
  return true;
}

void ScriptRunner::StartTap(glm::vec2 at) {
  gesture_ = Gesture{};
  gesture_.strokes = {{kFirstFinger, at, at}};
  gesture_.stage = Gesture::Stage::Down;
}

void ScriptRunner::StartGesture(std::vector<Stroke> strokes, float seconds) {
  gesture_ = Gesture{};
  gesture_.strokes = std::move(strokes);
  gesture_.moves = true;
  gesture_.seconds = seconds;
  gesture_.stage = Gesture::Stage::Down;
}

std::vector<ScriptRunner::Stroke> ScriptRunner::PinchStrokes(const std::vector<float>& n) {
  glm::vec2 centre{n[0], n[1]};
  // Each finger sits half the distance from the centre, along x. For pinch 400 300 100 200 the
  // fingers start at x 350 and 450 and end at 300 and 500.
  glm::vec2 half{0.5f, 0.0f};
  return {{kFirstFinger, centre - half * n[2], centre - half * n[3]},
          {kFirstFinger + 1, centre + half * n[2], centre + half * n[3]}};
}

void ScriptRunner::StartTouch(const ScriptCommand& c) {
  const auto& n = c.numbers;
  if (c.kind == ScriptCommand::Kind::TouchTap) {
    StartTap({n[0], n[1]});
  } else if (c.kind == ScriptCommand::Kind::TouchDrag) {
    StartGesture({{kFirstFinger, {n[0], n[1]}, {n[2], n[3]}}}, n[4]);
  } else {
    StartGesture(PinchStrokes(n), n[4]);
  }
  // Must come last, because StartTap and StartGesture reset gesture_ and would clear the flag.
  gesture_.touch = true;
}

void ScriptRunner::StepGesture(double now) {
  switch (gesture_.stage) {
    case Gesture::Stage::Down:
      Push(PointerSample::Phase::Down, 0);
      gesture_.started = now;
      gesture_.stage = gesture_.moves ? Gesture::Stage::Moving : Gesture::Stage::Up;
      break;
    case Gesture::Stage::Moving: {
      double elapsed = now - gesture_.started + kTimeSlack;
      // A zero duration would divide by zero, so it jumps straight to the end point. A drag of
      // 0.05 s at 60 frames a second goes down, moves to about 0.33, 0.67 and 1, and goes up in
      // the fifth frame.
      float f = gesture_.seconds > 0
                    ? static_cast<float>(std::clamp(elapsed / gesture_.seconds, 0.0, 1.0))
                    : 1.0f;
      Push(PointerSample::Phase::Move, f);
      if (f >= 1.0f) gesture_.stage = Gesture::Stage::Up;
      break;
    }
    case Gesture::Stage::Up:
      Push(PointerSample::Phase::Up, 1);
      gesture_.stage = Gesture::Stage::Done;
      break;
    case Gesture::Stage::Done:
      break;
  }
}

void ScriptRunner::Push(PointerSample::Phase phase, float fraction) {
  // Both fingers of a pinch are sent in the same frame with the same fraction, which keeps them
  // symmetric about the centre.
  for (const Stroke& s : gesture_.strokes) {
    const glm::vec2 at = s.from + (s.to - s.from) * fraction;
    if (gesture_.touch) {
      // Finger events are numbered from 0, so the offset is taken off here; pointer records keep
      // the full id.
      world_.PushFinger(s.id - kFirstFinger, at, phase);
    } else {
      world_.PushPointer({s.id, at, phase});
    }
  }
}

bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& why) {
  error_ = "script line " + std::to_string(command.line) + " (" + command.text + "): " + why;
  return false;
}

}  // namespace stk
