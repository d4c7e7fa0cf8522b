#pragma once
// Nearest-of searches over a list of positioned things with the game's rule: strictly
// nearer wins, the earlier element wins on equal distances, and a radius counts only when
// strictly nearer. Small lists are walked in full; larger ones go through a uniform grid on
// the ground plane so that many citizens looking among many zombies do not cost the product
// of both counts. The owner rebuilds the grid whenever the positions may have changed (once
// a frame, and when the list changes).
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace stk {

class NearestGrid {
 public:
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();
  // Below this many points the grid does not pay for itself.
  static constexpr std::size_t kLinearBelow = 24;

  explicit NearestGrid(float cellSize = 5.0f) : cellSize_(cellSize > 0 ? cellSize : 5.0f) {}

  // Index of the nearest accepted point of `points` with squared distance below
  // `maxDistSqr`, or -1. `accept` may skip points (dead, inactive).
  static int Linear(const std::vector<glm::vec3>& points, const glm::vec3& from, float maxDistSqr,
                    const std::function<bool(int)>& accept) {
    int best = -1;
    float bestSqr = maxDistSqr;
    for (std::size_t i = 0; i < points.size(); ++i) {
      glm::vec3 d = points[i] - from;
      float sqr = glm::dot(d, d);
      if (sqr < bestSqr && (!accept || accept(static_cast<int>(i)))) {
        best = static_cast<int>(i);
        bestSqr = sqr;
      }
    }
    return best;
  }

  // Files the points into cells; queries measure against these positions.
  void Build(const std::vector<glm::vec3>& points) {
    points_ = points;
    cells_.clear();
    if (points_.size() < kLinearBelow) return;
    minCell_ = maxCell_ = CellOf(points_.empty() ? glm::vec3(0) : points_[0]);
    for (std::size_t i = 0; i < points_.size(); ++i) {
      Cell c = CellOf(points_[i]);
      cells_[Key(c)].push_back(static_cast<int>(i));
      minCell_.x = std::min(minCell_.x, c.x);
      minCell_.z = std::min(minCell_.z, c.z);
      maxCell_.x = std::max(maxCell_.x, c.x);
      maxCell_.z = std::max(maxCell_.z, c.z);
    }
  }

  std::size_t Size() const { return points_.size(); }

  // As Linear over the built points.
  int Nearest(const glm::vec3& from, float maxDistSqr,
              const std::function<bool(int)>& accept) const {
    if (points_.size() < kLinearBelow) return Linear(points_, from, maxDistSqr, accept);
    Cell c0 = CellOf(from);
    int maxRing = std::max({std::abs(c0.x - minCell_.x), std::abs(c0.x - maxCell_.x),
                            std::abs(c0.z - minCell_.z), std::abs(c0.z - maxCell_.z)});
    int best = -1;
    float bestSqr = maxDistSqr;
    for (int r = 0; r <= maxRing; ++r) {
      // Every point of ring r lies at least (r - 1) cells away on the ground plane.
      float bound = static_cast<float>(std::max(r - 1, 0)) * cellSize_;
      // On an equal distance an earlier point of a farther ring could still win.
      if (bound * bound > bestSqr) break;
      VisitRing(c0, r, [&](int i) {
        glm::vec3 d = points_[static_cast<std::size_t>(i)] - from;
        float sqr = glm::dot(d, d);
        bool better = sqr < bestSqr || (sqr == bestSqr && best >= 0 && i < best);
        if (better && (!accept || accept(i))) {
          best = i;
          bestSqr = sqr;
        }
      });
    }
    return best;
  }

 private:
  struct Cell {
    int x = 0;
    int z = 0;
  };

  Cell CellOf(const glm::vec3& p) const {
    return {static_cast<int>(std::floor(p.x / cellSize_)),
            static_cast<int>(std::floor(p.z / cellSize_))};
  }
  static std::int64_t Key(Cell c) {
    return (static_cast<std::int64_t>(c.x) << 32) ^ static_cast<std::uint32_t>(c.z);
  }

  template <class F>
  void VisitCell(int x, int z, F&& f) const {
    auto it = cells_.find(Key({x, z}));
    if (it == cells_.end()) return;
    for (int i : it->second) f(i);
  }

  template <class F>
  void VisitRing(Cell c, int r, F&& f) const {
    if (r == 0) {
      VisitCell(c.x, c.z, f);
      return;
    }
    for (int x = c.x - r; x <= c.x + r; ++x) {
      VisitCell(x, c.z - r, f);
      VisitCell(x, c.z + r, f);
    }
    for (int z = c.z - r + 1; z <= c.z + r - 1; ++z) {
      VisitCell(c.x - r, z, f);
      VisitCell(c.x + r, z, f);
    }
  }

  float cellSize_;
  std::vector<glm::vec3> points_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
  Cell minCell_;
  Cell maxCell_;
};

}  // namespace stk
