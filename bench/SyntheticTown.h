#pragma once
// The synthetic town the navigation benchmarks share: 80 x 80 m of ground and 40
// buildings, walls and fences of assorted sizes, some turned.
#include <glm/gtc/quaternion.hpp>
#include <random>

#include "platform/nav/NavBuildInput.h"

namespace stk::bench {

inline NavBuildInput::Box MakeBox(glm::vec3 centre, glm::vec3 size, float yawDegrees) {
  glm::quat r = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  NavBuildInput::Box box;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 h((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    box[i] = centre + r * (h * size);
  }
  return box;
}

inline NavBuildInput SyntheticTown() {
  NavBuildInput in;
  in.walkable.push_back(MakeBox({0, -0.05f, 0}, {80, 0.1f, 80}, 0));
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> size(2, 8), yaw(0, 90);
  for (int i = 0; i < 40; ++i) {
    float x = -32 + (i % 7) * 10.5f, z = -32 + (i / 7) * 11.0f;
    glm::vec3 s(size(rng), 3, size(rng));
    in.obstacles.push_back(MakeBox({x, 1.5f, z}, s, i % 3 == 0 ? yaw(rng) : 0));
  }
  return in;
}

}  // namespace stk::bench
