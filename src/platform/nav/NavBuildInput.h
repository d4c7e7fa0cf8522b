#pragma once
// What a navigation mesh is built from: agent dimensions, voxel sizes, walkable boxes and
// obstacle boxes, all in world space.
#include <array>
#include <vector>

#include <glm/vec3.hpp>

namespace stk {

struct NavBuildInput {
  // Agent the mesh is made for: it keeps `agentRadius` away from every wall and obstacle.
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  // Voxel size: horizontal cell and vertical step.
  float cellSize = 0.3f;
  float cellHeight = 0.1f;

  // Each box is its eight world corners (any rotation).
  using Box = std::array<glm::vec3, 8>;
  std::vector<Box> walkable;   // solid boxes whose upward faces are ground
  std::vector<Box> obstacles;  // volumes no agent may stand in

  void Clear() {
    walkable.clear();
    obstacles.clear();
  }
};

}  // namespace stk
