/*
 * Checks how command-line words become options, an exit code and output text. ParseArgs puts a
 * program name before the given words and hands them to CommandLine::Parse, so a test lists only
 * what the user would type. Accepted input must give kRun and fill the options, help must give 0,
 * and refused input must give 2 with the reason in the output.
 */
#include "app/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stk {
namespace {

using ::testing::HasSubstr;

// The list is taken by value, so the insertion leaves the caller's copy alone; the cases of the
// refusal test are printed after the call and must still read as written.
CommandLineResult ParseArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "stockade");
  return CommandLine::Parse(args);
}

TEST(CommandLineTest, GoodValuesAreTakenOver) {
  CommandLineResult r =
      ParseArgs({"--headless", "--seconds", "2.5", "--save-dir", "/tmp/s", "--utc",
                 "2026-01-01T00:00:00Z", "--seed", "7", "--sdk-level", "30", "--size", "800x600",
                 "--script", "a.txt", "--dump-state", "d.json", "--data-dir", "/x/data"});
  // An ASSERT, because seconds, utc and seed are dereferenced below and a refused parse might
  // leave them empty.
  ASSERT_EQ(r.exitCode, CommandLineResult::kRun) << r.output;
  const AppOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(o.saveDir, "/tmp/s");
  // The time is printed back with milliseconds, hence the .000 that the argument did not have.
  EXPECT_EQ(o.utc->ToIso8601(), "2026-01-01T00:00:00.000Z");
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.sdkLevel, 30);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.script, "a.txt");
  EXPECT_EQ(o.dumpState, "d.json");
  EXPECT_EQ(o.dataDir, "/x/data");
}

TEST(CommandLineTest, SafeAreaGlesAndCheatsAreTakenOver) {
  CommandLineResult r =
      ParseArgs({"--gles", "--cheats", "--size", "720x1280", "--safe-area", "0,88,0,68"});
  ASSERT_EQ(r.exitCode, CommandLineResult::kRun) << r.output;
  EXPECT_TRUE(r.options.gles);
  EXPECT_TRUE(r.options.cheats);
  // Players see no debug panel unless asked.
  EXPECT_FALSE(ParseArgs({}).options.cheats);
  // The order is left, top, right, bottom: 88 is the top inset and 68 the bottom one, which leaves
  // 1280 - 88 - 68 = 1124 of the height.
  EXPECT_EQ(r.options.safeArea, (ScreenInsets{0, 88, 0, 68}));
  EXPECT_EQ(ParseArgs({}).options.safeArea, ScreenInsets{});
}

TEST(CommandLineTest, DefaultsWithoutOptions) {
  CommandLineResult r = ParseArgs({});
  ASSERT_EQ(r.exitCode, CommandLineResult::kRun);
  EXPECT_FALSE(r.options.headless);
  // These three stay unset rather than zero, since 0 is itself a value that --seconds and --seed
  // may be given.
  EXPECT_FALSE(r.options.seconds);
  EXPECT_FALSE(r.options.utc);
  EXPECT_FALSE(r.options.seed);
  EXPECT_EQ(r.options.sdkLevel, 33);
  EXPECT_EQ(r.options.width, 1280);
  EXPECT_EQ(r.options.height, 720);
  EXPECT_FALSE(r.options.dataDir.empty());
}

TEST(CommandLineTest, HelpPrintsEveryOptionAndExitsZero) {
  CommandLineResult r = ParseArgs({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option : {"--headless", "--seconds", "--save-dir", "--utc", "--seed",
                             "--sdk-level", "--size", "--script", "--dump-state", "--check-scene",
                             "--screenshot", "--frame-times", "--data-dir", "--cheats"}) {
    EXPECT_THAT(r.output, HasSubstr(option));
  }
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithExitTwoAndAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is only a part of the expected output, so the wording around it may change. The
  // insets are refused as soon as they use up a whole side: 360 + 360 takes all of the 720 width,
  // and 400 + 320 takes all of the default 720 height, as that row gives no --size.
  const Case cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"stray"}, "stray"},
      {{"--seconds"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds: expected a number of seconds >= 0, got '-1'"},
      {{"--seconds", "abc"}, "got 'abc'"},
      {{"--seconds", "nan"}, "got 'nan'"},
      {{"--seconds", "inf"}, "got 'inf'"},
      {{"--seconds", "2s"}, "got '2s'"},
      {{"--size", "0x720"}, "--size: expected WIDTHxHEIGHT"},
      {{"--size", "1280"}, "got '1280'"},
      {{"--size", "-5x5"}, "got '-5x5'"},
      {{"--size", "12x"}, "got '12x'"},
      {{"--size", "99999x10"}, "got '99999x10'"},
      {{"--utc", "2026-01-01"}, "--utc: expected a UTC time"},
      {{"--utc", "2026-02-30T00:00:00Z"}, "2026-02-30"},
      {{"--utc", "2026-01-01T00:00:00+02:00"}, "+02:00"},
      {{"--seed", "-3"}, "--seed: expected a whole number >= 0, got '-3'"},
      {{"--seed", "1.5"}, "got '1.5'"},
      {{"--sdk-level", "thirty"}, "--sdk-level: expected a whole number"},
      {{"--sdk-level", "0"}, "got '0'"},
      {{"--save-dir", ""}, "--save-dir: expected a path"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"},
      {{"--headless", "--gles"}, "--gles chooses the window's drawing"},
      {{"--safe-area", "0,44,0"}, "--safe-area: expected LEFT,TOP,RIGHT,BOTTOM"},
      {{"--safe-area", "0,44,0,34,5"}, "got '0,44,0,34,5'"},
      {{"--safe-area", "0,-1,0,34"}, "got '0,-1,0,34'"},
      {{"--safe-area", "0,4x,0,34"}, "got '0,4x,0,34'"},
      {{"--safe-area", "0,,0,34"}, "got '0,,0,34'"},
      {{"--size", "720x1280", "--safe-area", "360,0,360,0"}, "leaves nothing of a 720x1280"},
      {{"--safe-area", "0,400,0,320"}, "leaves nothing of a 1280x720"},
      {{"--headless", "--frame-times", "f.csv"}, "--frame-times records displayed frames"},
      {{"--frame-times", ""}, "--frame-times: expected a path"},
  };
  for (const Case& c : cases) {
    CommandLineResult r = ParseArgs(c.args);
    // The loop goes on after a failed case, so the arguments are printed with each failure to tell
    // which row it was.
    std::string shown = testing::PrintToString(c.args);
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_THAT(r.output, HasSubstr(c.message)) << shown;
  }
}

}  // namespace
}  // namespace stk
