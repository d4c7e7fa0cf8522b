// The balance and session options of the command line: sampling, the built-in player
// without repairs, recording and replaying.
#include "app/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stk {
namespace {

using ::testing::HasSubstr;

// Parse is given the program's name as the first argument, as in argv, so it is put in front here.
// args is taken by value, so the caller's list stays unchanged.
CommandLineResult ParseArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "stockade");
  return CommandLine::Parse(args);
}

TEST(SessionOptionsTest, GoodValuesAreTakenOver) {
  CommandLineResult r = ParseArgs({"--headless", "--autoplay", "--no-repairs", "--sample",
                                   "s.jsonl", "--sample-every", "12.5", "--record", "r.jsonl"});
  ASSERT_EQ(r.exitCode, CommandLineResult::kRun) << r.output;
  EXPECT_TRUE(r.options.noRepairs);
  EXPECT_EQ(r.options.sample, "s.jsonl");
  EXPECT_DOUBLE_EQ(r.options.sampleEvery, 12.5);
  EXPECT_EQ(r.options.record, "r.jsonl");

  CommandLineResult replay = ParseArgs({"--replay", "r.jsonl", "--dump-state", "d.json"});
  ASSERT_EQ(replay.exitCode, CommandLineResult::kRun) << replay.output;
  EXPECT_EQ(replay.options.replay, "r.jsonl");
  // No --sample-every here: the interval falls back to 60 s.
  EXPECT_DOUBLE_EQ(ParseArgs({}).options.sampleEvery, 60);
}

TEST(SessionOptionsTest, BadCombinationsAreRefusedWithExitTwoAndAReason) {
  struct Case {
    std::vector<std::string> args;
    // Part of the expected message, in some rows just the name of the refused option.
    const char* message;
  };
  // "5m" is refused because the number must use up the whole text, and nan because it is not above
  // 0. --seed, --utc, --size, --cheats and --autoplay clash with --replay, since a recording's
  // header already holds those values.
  const Case cases[] = {
      {{"--sample", ""}, "--sample: expected a path"},
      {{"--record", ""}, "--record: expected a path"},
      {{"--replay", ""}, "--replay: expected a path"},
      {{"--sample", "s", "--sample-every", "0"},
       "--sample-every: expected a number of seconds > 0"},
      {{"--sample", "s", "--sample-every", "nan"}, "got 'nan'"},
      {{"--sample", "s", "--sample-every", "5m"}, "got '5m'"},
      {{"--sample-every", "5"}, "--sample-every needs --sample FILE"},
      {{"--no-repairs"}, "--no-repairs is a setting of the built-in player"},
      {{"--replay", "r", "--record", "x"}, "--replay takes its --record from the recording"},
      {{"--replay", "r", "--script", "x"}, "--script"},
      {{"--replay", "r", "--seed", "3"}, "--seed"},
      {{"--replay", "r", "--utc", "2026-01-01T00:00:00Z"}, "--utc"},
      {{"--replay", "r", "--size", "10x10"}, "--size"},
      {{"--replay", "r", "--cheats"}, "--cheats"},
      {{"--replay", "r", "--autoplay"}, "--autoplay"},
  };
  for (const Case& c : cases) {
    CommandLineResult r = ParseArgs(c.args);
    // Shown with each failure, because the loop gives all rows the same line number.
    std::string shown = testing::PrintToString(c.args);
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_THAT(r.output, HasSubstr(c.message)) << shown;
  }
}

}  // namespace
}  // namespace stk
