// The crowd's neighbour grid must hand out every agent whose centre lies in the asked
// square, on both sides of the origin and on cell edges, each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/nav/NavAgentGrid.h"

namespace stk::test {
namespace {

TEST(NavAgentGridTest, QueryFindsEveryAgentInTheSquareOnce) {
  std::mt19937 gen(3);
  // Whole and half metres put many agents exactly on cell edges.
  std::uniform_int_distribution<int> half(-80, 80);
  for (int round = 0; round < 10; ++round) {
    std::vector<std::pair<float, float>> at;
    NavAgentGrid grid(2.0f);
    for (int id = 0; id < 300; ++id) {
      at.push_back({half(gen) * 0.5f, half(gen) * 0.5f});
      grid.Add(id, at.back().first, 0, at.back().second);
    }
    grid.Build();
    for (int q = 0; q < 40; ++q) {
      float x = half(gen) * 0.5f, z = half(gen) * 0.5f, r = 4.0f;
      std::vector<int> found;
      grid.Query(x - r, z - r, x + r, z + r, [&](int id, float fx, float, float fz) {
        EXPECT_EQ(fx, at[static_cast<std::size_t>(id)].first);
        EXPECT_EQ(fz, at[static_cast<std::size_t>(id)].second);
        found.push_back(id);
      });
      std::vector<int> sorted = found;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
          << "an agent came twice";
      for (int id = 0; id < 300; ++id) {
        auto [ax, az] = at[static_cast<std::size_t>(id)];
        bool inside = ax >= x - r && ax <= x + r && az >= z - r && az <= z + r;
        if (inside) {
          EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), id))
              << "agent " << id << " at " << ax << "," << az << " missed from " << x << "," << z;
        }
      }
    }
  }
}

TEST(NavAgentGridTest, EmptyAndClearedGridsFindNobody) {
  NavAgentGrid grid(2.0f);
  int calls = 0;
  grid.Query(-10, -10, 10, 10, [&](int, float, float, float) { ++calls; });
  grid.Add(1, 0, 0, 0);
  grid.Build();
  grid.Clear();
  grid.Build();
  grid.Query(-10, -10, 10, 10, [&](int, float, float, float) { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace stk::test
