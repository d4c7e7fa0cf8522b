#pragma once
// How long a walker has stood still while it was on its way somewhere. Standing at a point
// (a stay, or the end of its chain) does not count; shuffling in place does, since being
// pushed to and fro by the crowd without getting anywhere is being stuck all the same.
#include <glm/vec3.hpp>

namespace stk {

class StuckWatch {
 public:
  // Moving farther than this from where the stillness began counts as getting somewhere.
  static constexpr float kMoveRadius = 1.0f;

  // Once a frame: where the walker is, whether it is on its way, and the game time step.
  void Observe(const glm::vec3& position, bool onTheWay, float dt);
  // A new life: nothing watched yet, the longest stillness forgotten.
  void Reset();

  // Seconds the walker has now stood still on its way (0 when not on its way).
  float Current() const { return still_; }
  // The longest such stillness since the last Reset.
  float Longest() const { return longest_; }

 private:
  glm::vec3 anchor_{0};
  float still_ = 0;
  float longest_ = 0;
  bool watching_ = false;
};

}  // namespace stk
