#pragma once
// Tells the moment a wave leaves the town without a living citizen: the frame of a wave on
// which no citizen lives while one lived earlier in the same wave. Once per wave; a wave
// that finds the town already empty says nothing.
namespace stk {

class TownWatch {
 public:
  // One frame: whether a wave is on and how many citizens live. True on the frame the last
  // one of this wave died.
  bool Step(bool waveOn, int living) {
    if (!waveOn || living > 0) {
      _hadLiving = waveOn;
      return false;
    }
    bool emptied = _hadLiving;
    _hadLiving = false;
    return emptied;
  }

 private:
  bool _hadLiving = false;
};

}  // namespace stk
