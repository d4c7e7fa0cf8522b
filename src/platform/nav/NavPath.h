#pragma once
// A path found on the navigation mesh: its corner points from start to end.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace stk {

// Complete: reaches the point asked for. Partial: ends at the nearest reachable point.
// Invalid: no path (no mesh, or the start is off the mesh).
enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<glm::vec3> corners;

  float Length() const {
    float d = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
  }
  void Clear() {
    status = NavPathStatus::Invalid;
    corners.clear();
  }
};

}  // namespace stk
