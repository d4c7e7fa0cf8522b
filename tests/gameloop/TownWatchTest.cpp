/*
 * Feeds TownWatch scripted frames and compares the frames on which Step returns true with the
 * expected ones. The watch remembers earlier frames, so each case gets a new one and steps through
 * its frames in order.
 */
#include "gameloop/TownWatch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace stk::test {
namespace {

// Frames of (wave on, living citizens), and the frames on which the town is reported empty.
struct WatchCase {
  std::string name;
  std::vector<std::pair<bool, int>> frames;
  // Indexes into frames, counted from 0; empty when nothing may be reported.
  std::vector<int> reported;
};

TEST(TownWatchTest, ReportsTheFrameAWaveKillsTheLastCitizenOncePerWave) {
  // In the first case the count falls from 1 to 0 on frame 3; frame 4 is still 0 and is not
  // reported again. A new arrival re-arms the watch within the same wave, hence reports on both 1
  // and 3.
  const std::vector<WatchCase> cases = {
      {"the last one dies in the wave",
       {{false, 3}, {true, 3}, {true, 1}, {true, 0}, {true, 0}},
       {3}},
      {"no wave: deaths out of a wave are not the wave's", {{false, 2}, {false, 0}}, {}},
      {"a wave that finds the town empty", {{true, 0}, {true, 0}, {false, 0}}, {}},
      {"a survivor", {{true, 2}, {true, 1}, {false, 1}}, {}},
      {"an arrival during the wave that dies too",
       {{true, 1}, {true, 0}, {true, 1}, {true, 0}},
       {1, 3}},
      {"two waves, each empties the town",
       {{true, 2}, {true, 0}, {false, 0}, {false, 2}, {true, 2}, {true, 0}},
       {1, 5}},
      {"the wave ends on the frame of the last death", {{true, 1}, {false, 0}, {true, 0}}, {}},
  };
  for (const WatchCase& c : cases) {
    TownWatch watch;
    std::vector<int> reported;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      if (watch.Step(c.frames[i].first, c.frames[i].second))
        reported.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(reported, c.reported) << c.name;
  }
}

}  // namespace
}  // namespace stk::test
