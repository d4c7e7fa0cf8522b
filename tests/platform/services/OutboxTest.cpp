/*
 * Checks how analytics and app events become lines of JSON in an outbox. A service turns a call
 * into one object, and the outbox adds it to its lines with the time from the clock it was given.
 * Built without a path, an outbox keeps its lines in memory, where the tests read them; built with
 * one, it appends them to the file. The log is shared by the process, so the fixture resets it
 * around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppEventsService.h"
#include "platform/services/Outbox.h"

namespace stk {
namespace {

class OutboxTest : public ::testing::Test {
 protected:
  // Reset comes first, so the error count checked in the last test starts without errors from
  // earlier tests, and the capture starts on a fresh log.
  void SetUp() override {
    Log::Reset();
    Log::SetStderr(false);
    Log::StartCapture();
  }
  void TearDown() override { Log::Reset(); }

  // A fixed clock gives every line the same utc, which lets the tests compare whole lines as text,
  // key order included.
  static DateTime Now() { return DateTime::FromParts(2026, 1, 1, 0, 0, 0); }
  Outbox outbox_{Now};
};

TEST_F(OutboxTest, AnalyticsLines) {
  AnalyticsService analytics(outbox_);
  analytics.LogEvent("level_start", {{"level_number", 1}});
  analytics.Flush();
  analytics.LogEvent("level_finish", {{"level_number", 1}, {"time", 12}});
  ASSERT_EQ(outbox_.Lines().size(), 3u);
  EXPECT_EQ(outbox_.Lines()[0],
            R"({"utc":"2026-01-01T00:00:00.000Z","service":"analytics","event":"level_start",)"
            R"("params":{"level_number":1}})");
  EXPECT_EQ(outbox_.Lines()[1],
            R"({"utc":"2026-01-01T00:00:00.000Z","service":"analytics","flush":true})");
  EXPECT_EQ(outbox_.Lines()[2],
            R"({"utc":"2026-01-01T00:00:00.000Z","service":"analytics","event":"level_finish",)"
            R"("params":{"level_number":1,"time":12}})");
  // A flush writes a line but is not an event, so three lines hold two events.
  EXPECT_EQ(analytics.EventCount(), 2);
  EXPECT_EQ(analytics.EventCount("level_start"), 1);
  EXPECT_EQ(analytics.EventCount("nothing"), 0);
  EXPECT_EQ(analytics.FlushCount(), 1);
}

TEST_F(OutboxTest, AppEventsLines) {
  AppEventsService appEvents(outbox_);
  EXPECT_FALSE(appEvents.IsInitialized());
  int done = 0;
  // The callback has run by the time Initialize returns, and it may already call back into the
  // service. The only line this produces is the activation.
  appEvents.Initialize([&] {
    ++done;
    appEvents.ActivateApp();
  });
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(appEvents.IsInitialized());
  appEvents.LogAppEvent("LevelStarted", 1.0f, {{"level_number", 1}});
  // No value leaves the key out altogether, rather than writing null or zero.
  appEvents.LogAppEvent("NoValue", std::nullopt, {{"a", "b"}});
  appEvents.LogAppEvent("Tenth", 0.1f);
  ASSERT_EQ(outbox_.Lines().size(), 4u);
  EXPECT_EQ(outbox_.Lines()[0],
            R"({"utc":"2026-01-01T00:00:00.000Z","service":"app_events","activate":true})");
  EXPECT_EQ(outbox_.Lines()[1],
            R"({"utc":"2026-01-01T00:00:00.000Z","service":"app_events","event":"LevelStarted",)"
            R"("value":1.0,"params":{"level_number":1}})");
  EXPECT_EQ(outbox_.Lines()[2],
            R"({"utc":"2026-01-01T00:00:00.000Z","service":"app_events","event":"NoValue",)"
            R"("params":{"a":"b"}})");
  // Widened to double, 0.1f is 0.10000000149. The comma in the search makes sure that the short
  // form was written, not the long tail.
  EXPECT_NE(outbox_.Lines()[3].find(R"("value":0.1,)"), std::string::npos);
  EXPECT_EQ(appEvents.InitializeCount(), 1);
  EXPECT_EQ(appEvents.ActivateCount(), 1);
  EXPECT_EQ(appEvents.EventCount(), 3);
  EXPECT_EQ(appEvents.EventCount("LevelStarted"), 1);
}

TEST_F(OutboxTest, BadTextInParametersDoesNotStopTheGame) {
  AnalyticsService analytics(outbox_);
  // The byte 0xC3 opens a two-byte UTF-8 character that never ends. By default nlohmann::json
  // throws when it writes such text, so the bad byte must be dealt with on the way.
  EXPECT_NO_THROW(analytics.LogEvent("skin", {{"skin_type", "caf\xc3"}}));
  ASSERT_EQ(outbox_.Lines().size(), 1u);
  EXPECT_TRUE(nlohmann::json::accept(outbox_.Lines()[0]));
}

TEST_F(OutboxTest, FileOutboxAppendsAcrossRuns) {
  auto dir = std::filesystem::temp_directory_path() /
             ("stk-outbox-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  // Leftovers would add to the two lines expected below. The directory is not made again here, so
  // the outbox has to create it.
  std::filesystem::remove_all(dir);
  std::string path = (dir / "analytics.jsonl").string();
  {
    // Each block stands for one run: the outbox is destroyed at the brace, and the second must
    // append to the existing file instead of emptying it.
    Outbox file(Now, path);
    AnalyticsService(file).LogEvent("level_start", {{"level_number", 1}});
    EXPECT_TRUE(file.Lines().empty());
    EXPECT_EQ(file.LineCount(), 1);
  }
  {
    Outbox file(Now, path);
    AnalyticsService(file).Flush();
  }
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[1]["flush"], true);
  EXPECT_EQ(lines[1]["utc"], "2026-01-01T00:00:00.000Z");
  std::filesystem::remove_all(dir);
}

TEST_F(OutboxTest, UnwritableFileIsReportedOnce) {
  // A path below a regular file cannot be created, even by root.
  auto blocker = std::filesystem::temp_directory_path() /
                 ("stk-outbox-blocker-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  // The temporary stream closes at the end of this statement, so the blocking file exists before
  // the outbox tries its path.
  std::ofstream(blocker) << "x";
  Outbox file(Now, (blocker / "analytics.jsonl").string());
  AnalyticsService analytics(file);
  analytics.LogEvent("level_start", {{"level_number", 1}});
  analytics.Flush();
  EXPECT_TRUE(file.WritesFailing());
  // Both the event and the flush fail to write, but only the first failure is logged.
  EXPECT_EQ(Log::ErrorCount(), 1);
  std::filesystem::remove(blocker);
}

}  // namespace
}  // namespace stk
