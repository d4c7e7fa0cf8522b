#pragma once
// The crowd's agents filed by ground cell, rebuilt once a step, so that finding the agents
// around one looks at a few cells instead of everyone. Agents of one cell lie side by side
// (sorted by cell, then id), and a small open-addressing table maps a cell to its run: a
// query visits every agent in the cells its square touches, in a fixed order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace stk {

class NavAgentGrid {
 public:
  explicit NavAgentGrid(float cellSize) : cellSize_(cellSize), inv_(1.0f / cellSize) {}

  void Clear() {
    items_.clear();
    built_ = false;
  }
  // The position is kept beside the id, so a query's caller can sort out the near ones
  // without touching the agents.
  void Add(int id, float x, float y, float z) {
    items_.push_back({Key(Cell(x), Cell(z)), id, x, y, z});
  }

  // Files what was added; queries before the next Clear see these agents.
  void Build() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      return a.key != b.key ? a.key < b.key : a.id < b.id;
    });
    std::size_t cells = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (i == 0 || items_[i].key != items_[i - 1].key) ++cells;
    }
    std::size_t size = 16;
    while (size < cells * 2) size *= 2;
    table_.assign(size, Run{});
    mask_ = size - 1;
    for (std::size_t i = 0; i < items_.size();) {
      std::size_t j = i;
      while (j < items_.size() && items_[j].key == items_[i].key) ++j;
      std::size_t slot = Hash(items_[i].key) & mask_;
      while (table_[slot].end != 0) slot = (slot + 1) & mask_;
      table_[slot] = {items_[i].key, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)};
      i = j;
    }
    built_ = true;
  }

  // Calls f(id, x, y, z) for every agent filed in a cell that the square touches.
  template <class F>
  void Query(float minX, float minZ, float maxX, float maxZ, F&& f) const {
    if (!built_ || items_.empty()) return;
    int x0 = Cell(minX), x1 = Cell(maxX), z0 = Cell(minZ), z1 = Cell(maxZ);
    for (int x = x0; x <= x1; ++x) {
      for (int z = z0; z <= z1; ++z) VisitCell(x, z, f);
    }
  }

  // Calls f(id, x, y, z) for every agent filed in cell (x, z) (see CellOf).
  template <class F>
  void VisitCell(int x, int z, F&& f) const {
    if (!built_ || items_.empty()) return;
    std::int64_t key = Key(x, z);
    std::size_t slot = Hash(key) & mask_;
    while (table_[slot].end != 0) {
      if (table_[slot].key == key) {
        for (std::uint32_t i = table_[slot].begin; i < table_[slot].end; ++i) {
          const Item& it = items_[i];
          f(it.id, it.x, it.y, it.z);
        }
        return;
      }
      slot = (slot + 1) & mask_;
    }
  }

  // The cell index of a coordinate along either ground axis.
  int CellOf(float v) const { return Cell(v); }

  float CellSize() const { return cellSize_; }

 private:
  struct Item {
    std::int64_t key;
    int id;
    float x, y, z;
  };
  struct Run {
    std::int64_t key = 0;
    std::uint32_t begin = 0;
    std::uint32_t end = 0;  // 0: an empty slot (a run is never empty)
  };

  // Far-off (or broken) positions are held to the edge of the cell range.
  int Cell(float v) const {
    float c = std::floor(v * inv_);
    if (!(c > -1e9f)) return -1000000000;
    return c < 1e9f ? static_cast<int>(c) : 1000000000;
  }
  static std::int64_t Key(int x, int z) {
    return static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
        static_cast<std::uint32_t>(z));
  }
  static std::size_t Hash(std::int64_t key) {
    std::uint64_t h = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32);
  }

  float cellSize_;
  float inv_;
  std::vector<Item> items_;
  std::vector<Run> table_;
  std::size_t mask_ = 0;
  bool built_ = false;
};

}  // namespace stk
