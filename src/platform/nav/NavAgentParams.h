#pragma once
// The movement settings of one crowd agent, copied from its component every frame.

namespace stk {

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  // 0..99, lower is more important: an agent steers around and gives way only to agents of
  // the same or a more important priority.
  int priority = 50;
  bool stopped = false;
};

}  // namespace stk
