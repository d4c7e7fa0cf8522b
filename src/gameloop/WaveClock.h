#pragma once
// The countdown to the large wave. The seconds left are counted in double precision and
// stored as a float each frame: taking a frame's step off a float of a thousand seconds
// rounds every time, always the same way, and would bring the wave several seconds early
// over a full interval. The level's GameScript owns one (GameScript::C_LargeWave).
namespace stk {

class WaveClock {
 public:
  // Starts counting from the stored seconds left.
  void Start(float stored) { left_ = stored; }
  // One frame's step off the count, which goes on from the stored value when that was set
  // from outside meanwhile (a test, a cheat); returns the value to store.
  float Step(float stored, float seconds) {
    if (stored != static_cast<float>(left_)) left_ = stored;
    left_ -= seconds;
    return static_cast<float>(left_);
  }

 private:
  double left_ = 0;
};

}  // namespace stk
