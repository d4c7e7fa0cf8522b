#pragma once
// The crowd's agents filed by ground cell, rebuilt once a step, so that finding the agents
// around one looks at a few cells instead of everyone. Agents of one cell lie side by side
// (sorted by cell, then id): a query visits every agent in the cells its square touches, in
// a fixed order. Where the agents' cells fill a box of not many more cells than agents (a
// town or a wave), a table of the box's cells gives each cell's run; otherwise (agents far
// apart) a small open-addressing table maps a cell to its run.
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
    ordered_ = true;
  }
  // The position is kept beside the id, so a query's caller can sort out the near ones
  // without touching the agents.
  void Add(int id, float x, float y, float z) {
    if (!items_.empty() && id <= items_.back().id) ordered_ = false;
    items_.push_back({Key(Cell(x), Cell(z)), id, x, y, z});
  }

  // Files what was added; queries before the next Clear see these agents.
  void Build() {
    dense_ = false;
    if (ordered_ && BuildDense()) {
      built_ = true;
      return;
    }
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
    if (dense_) {
      if (x < x0_ || x > x1_ || z < z0_ || z > z1_) return;
      std::size_t c =
          static_cast<std::size_t>(x - x0_) * depth_ + static_cast<std::size_t>(z - z0_);
      for (std::uint32_t i = starts_[c], end = starts_[c + 1]; i < end; ++i) {
        const Item& it = items_[i];
        f(it.id, it.x, it.y, it.z);
      }
      return;
    }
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
  static int KeyX(std::int64_t key) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(key) >> 32));
  }
  static int KeyZ(std::int64_t key) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(key)));
  }

  // Agents added in the order of their ids, into a table of the box of their cells when that
  // is not much bigger than their number: counted into their cells in the order they came,
  // which keeps a cell's agents in the order of their ids.
  bool BuildDense() {
    if (items_.empty()) return false;
    int x0 = KeyX(items_[0].key), x1 = x0, z0 = KeyZ(items_[0].key), z1 = z0;
    for (const Item& it : items_) {
      int x = KeyX(it.key), z = KeyZ(it.key);
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      z0 = std::min(z0, z);
      z1 = std::max(z1, z);
    }
    const std::int64_t width = static_cast<std::int64_t>(x1) - x0 + 1;
    const std::int64_t depth = static_cast<std::int64_t>(z1) - z0 + 1;
    const std::int64_t most =
        std::max<std::int64_t>(4096, 4 * static_cast<std::int64_t>(items_.size()));
    if (width > most || depth > most || width * depth > most) return false;
    x0_ = x0;
    x1_ = x1;
    z0_ = z0;
    z1_ = z1;
    depth_ = static_cast<std::size_t>(depth);
    const std::size_t cells = static_cast<std::size_t>(width * depth);
    starts_.assign(cells + 1, 0);
    auto cellOf = [&](const Item& it) {
      return static_cast<std::size_t>(KeyX(it.key) - x0) * depth_ +
             static_cast<std::size_t>(KeyZ(it.key) - z0);
    };
    for (const Item& it : items_) ++starts_[cellOf(it) + 1];
    for (std::size_t c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
    sorted_.resize(items_.size());
    // starts_[c] serves as cell c's write mark, then is moved back to where its run begins.
    for (const Item& it : items_) sorted_[starts_[cellOf(it)]++] = it;
    for (std::size_t c = cells; c > 0; --c) starts_[c] = starts_[c - 1];
    starts_[0] = 0;
    items_.swap(sorted_);
    dense_ = true;
    return true;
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
  bool ordered_ = true;  // added in the order of their ids
  // The box's table: the runs of cell (x, z) in items_ begin at starts_[(x - x0_) * depth_ +
  // z - z0_] and end where the next cell's begin.
  bool dense_ = false;
  int x0_ = 0, x1_ = 0, z0_ = 0, z1_ = 0;
  std::size_t depth_ = 0;
  std::vector<std::uint32_t> starts_;
  std::vector<Item> sorted_;
};

}  // namespace stk
