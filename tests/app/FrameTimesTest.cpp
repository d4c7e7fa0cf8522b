/*
 * Checks the percentile rule and the CSV output of the frame times. Percentile is tried on plain
 * lists first, then through the work and interval figures collected by Add. Write must put out the
 * same figures, or fail with the path in its error.
 */
#include "app/FrameTimes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace stk {
namespace {

TEST(FrameTimesTest, PercentileIsTheNearestRank) {
  struct Case {
    std::vector<double> values;
    double p;
    double expected;
  };
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);  // given out of order
  // The rank is p percent of the count, rounded up, in sorted order. For ten values p90 is the
  // ninth: still 1 with a single 30, but 30 with two. An empty list gives 0.
  const Case cases[] = {
      {{}, 99, 0},
      {{4}, 99, 4},
      {{4}, 1, 4},
      {hundred, 99, 99},
      {hundred, 100, 100},
      {hundred, 50, 50},
      {hundred, 0.5, 1},
      // One slow frame in a hundred is inside the 99th percentile, two are not.
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 30}, 90, 1},
      {{1, 1, 1, 1, 1, 1, 1, 1, 30, 30}, 90, 30},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(FrameTimes::Percentile(c.values, c.p), c.expected)
        << c.values.size() << " values, p" << c.p;
  }
}

TEST(FrameTimesTest, WritesOneLineAFrameAndReportsAnUnwritableFile) {
  FrameTimes times;
  times.Add(2.5, 0);
  times.Add(3.25, 16.7);
  times.Add(20, 21);
  EXPECT_DOUBLE_EQ(times.WorkPercentile(99), 20);
  EXPECT_DOUBLE_EQ(times.IntervalPercentile(50), 16.7);
  // The process id keeps test runs at the same time from sharing a file.
  auto path = std::filesystem::temp_directory_path() /
              ("stk-frame-times-" + std::to_string(getpid()) + ".csv");
  std::string error;
  ASSERT_TRUE(times.Write(path.string(), error)) << error;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "frame,work_ms,interval_ms\n0,2.5000,0.0000\n1,3.2500,16.7000\n2,20.0000,21.0000\n");
  std::filesystem::remove(path);
  EXPECT_FALSE(times.Write("/nonexistent-folder/frames.csv", error));
  EXPECT_NE(error.find("/nonexistent-folder/frames.csv"), std::string::npos);
}

}  // namespace
}  // namespace stk
