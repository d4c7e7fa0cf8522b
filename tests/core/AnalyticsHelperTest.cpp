/*
 * Checks which analytics lines a level's start and end produce, by reading them back as JSON from
 * the outbox that both services write to. Starting or ending a level puts three lines there in a
 * fixed order: the event, a flush, and the app event. The time reported at the end is game time
 * since the start, rounded to whole seconds.
 */
#include "core/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include "core/AppTestScene.h"
#include "core/SaveData.h"

namespace stk::test {
namespace {

class AnalyticsHelperTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(LoadScene(kMainObjects, "Main"));
    outbox->Clear();
  }
  nlohmann::json Line(std::size_t i) { return nlohmann::json::parse(outbox->Lines().at(i)); }
};

// Ordinary rounding would turn 12.5 into 13 and 0.5 into 1; here a half goes to the even side,
// giving 12 and 0, while 13.5 still goes up to 14.
TEST(AnalyticsRounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in;
    int out;
  };
  for (Case c :
       {Case{12.5, 12}, Case{13.5, 14}, Case{12.4, 12}, Case{12.6, 13}, Case{0.5, 0}, Case{0, 0}}) {
    EXPECT_EQ(AnalyticsHelper::RoundHalfEven(c.in), c.out) << c.in;
  }
}

TEST_F(AnalyticsHelperTest, LevelStartAndEndReportTheLevelAndPlayedTime) {
  SaveData::Instance->Level.SetValue(2);
  // Time before LevelStart must not count: were it included, 13.25 seconds would be reported as 13
  // instead of 12.
  RunSeconds(1);
  AnalyticsHelper::LevelStart();
  EXPECT_TRUE(Log::Contains("Start: 2"));
  RunSeconds(12.25);
  AnalyticsHelper::LevelEnd();

  ASSERT_EQ(outbox->Lines().size(), 6u);
  EXPECT_EQ(Line(0)["event"], "level_start");
  EXPECT_EQ(Line(0)["params"], nlohmann::json({{"level_number", 2}}));
  EXPECT_EQ(Line(1)["flush"], true);
  EXPECT_EQ(Line(2)["event"], "LevelStarted");
  EXPECT_EQ(Line(2)["value"], 2.0);
  EXPECT_EQ(Line(3)["event"], "level_finish");
  EXPECT_EQ(Line(3)["params"], nlohmann::json({{"level_number", 2}, {"time", 12}}));
  EXPECT_EQ(Line(5)["event"], "LevelCompleted");
  EXPECT_EQ(Line(5)["params"]["time"], 12);
}

// Of the 8 seconds that pass, the 5 with a time scale of 0 are left out.
TEST_F(AnalyticsHelperTest, FrozenGameTimeIsNotCounted) {
  AnalyticsHelper::LevelStart();
  RunSeconds(3);
  Time::SetTimeScale(0);
  RunSeconds(5);
  AnalyticsHelper::LevelEnd();
  EXPECT_EQ(Line(3)["params"]["time"], 3);
}

TEST_F(AnalyticsHelperTest, SkinUnlockOnlyFlushes) {
  AnalyticsHelper::SkinUnlock("Town_Hall", "Stage_2");
  EXPECT_EQ(analytics->EventCount(), 0);
  EXPECT_EQ(analytics->FlushCount(), 1);
}

}  // namespace
}  // namespace stk::test
