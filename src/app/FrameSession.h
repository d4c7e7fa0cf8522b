#pragma once
// Something that takes part in every frame of a run, just before the engine runs it: a
// session being recorded (it sees the frame's input) or played back (it supplies it).
#include <cstdint>

namespace stk {

class FrameSession {
 public:
  virtual ~FrameSession() = default;

  // Called once the frame's input has been queued, before the engine runs frame number
  // frame (the first is 0). False ends the run before that frame.
  virtual bool BeforeFrame(std::int64_t frame) = 0;
  // The window's back key was pressed on the way into this frame.
  virtual void OnBack(std::int64_t frame) { (void)frame; }
  // A replay brings its own input: the window's pointers and keys are left out.
  virtual bool TakesWindowInput() const { return true; }
};

}  // namespace stk
