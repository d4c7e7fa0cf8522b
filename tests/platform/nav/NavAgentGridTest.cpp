// The crowd's neighbour grid must hand out every agent whose centre lies in the asked
// square, on both sides of the origin and on cell edges, each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A cell hands out exactly the agents whose centres lie in it, in the order of their ids,
// whichever table files them: a packed crowd (the box's table), the same added out of order
// and a crowd with a few agents far off (the hashed one), and a place that is not a number.
TEST(NavAgentGridTest, ACellGivesItsAgentsInTheOrderOfTheirIds) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> near(-30.0f, 30.0f);
  struct Case {
    const char* name;
    bool reversed;
    bool farOff;
  };
  for (Case c : {Case{"packed", false, false}, Case{"out of order", true, false},
                 Case{"far off", false, true}}) {
    std::vector<std::pair<float, float>> at;
    for (int id = 0; id < 500; ++id) at.push_back({near(gen), near(gen)});
    if (c.farOff) {
      at[17] = {1.0e6f, -3.0e5f};
      at[300] = {-2.0e7f, 5.0f};
      at[301] = {std::nanf(""), 0.0f};
    }
    NavAgentGrid grid(2.0f);
    for (int k = 0; k < 500; ++k) {
      int id = c.reversed ? 499 - k : k;
      grid.Add(id, at[static_cast<std::size_t>(id)].first, 0,
               at[static_cast<std::size_t>(id)].second);
    }
    grid.Build();
    std::vector<std::pair<int, int>> cells;
    for (auto [x, z] : at) cells.push_back({grid.CellOf(x), grid.CellOf(z)});
    cells.push_back({grid.CellOf(-40.0f), grid.CellOf(40.0f)});  // an empty one
    for (auto [cx, cz] : cells) {
      std::vector<int> want, got;
      for (int id = 0; id < 500; ++id) {
        auto [x, z] = at[static_cast<std::size_t>(id)];
        if (grid.CellOf(x) == cx && grid.CellOf(z) == cz) want.push_back(id);
      }
      grid.VisitCell(cx, cz, [&](int id, float, float, float) { got.push_back(id); });
      ASSERT_EQ(got, want) << c.name << ": cell " << cx << "," << cz;
    }
  }
}

}  // namespace
}  // namespace stk::test
