/*
 * Exercises the level check on small scenes written as JSON text, searching for the words of
 * single findings, so other findings in the same scene do no harm. The in-memory tests go through
 * CheckText, which loads the text, turns load errors into test failures and returns the check's
 * own findings. The last two tests call SceneFile::Check on files on disk, where a level's top
 * file takes in part files and findings carry the part's name and the path inside it.
 */
#include "gameloop/LevelSceneCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Scene.h"
#include "platform/reflect/SceneFile.h"
#include "support/EngineFixture.h"

namespace stk::test {
namespace {

class LevelSceneCheckTest : public EngineTest {
 protected:
  // Wraps the object array in a scene and loads it under the name L.json, which the findings then
  // start with. A load error fails the test without stopping it; if no scene comes out, the check
  // is skipped and the list stays empty.
  std::vector<std::string> CheckText(const std::string& objects) {
    SceneLoadResult r = SceneFile::LoadText("{\"objects\": " + objects + "}", "L.json");
    for (auto& e : r.errors) ADD_FAILURE() << e;
    std::vector<std::string> errors;
    if (r.scene) LevelSceneCheck::Check(*r.scene, errors, "L.json");
    return errors;
  }
  // Matches part anywhere inside one error, so an expectation may leave out the file name or the
  // end of the message. An empty list gives false.
  static bool Has(const std::vector<std::string>& errors, const std::string& part) {
    for (auto& e : errors) {
      if (e.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// One scene carries many faults at once. A asks for stage 5 of B, which lists two stages; B's
// second stage has a null building and an upgrade without levels. The shared slsName is reported
// on B, the later object, and names A as the one that already has it.
TEST_F(LevelSceneCheckTest, FindsBuildingFaultsThatPlayWouldOnlyMeetLater) {
  auto errors = CheckText(R"([
    { "name": "A", "components": { "Building": { "slsName": "same", "incomeTime": 0,
        "Stages": [ { "Requirements": [ { "building": "@B#Building", "stage": 5 } ] } ] } } },
    { "name": "B", "components": { "Building": { "slsName": "same",
        "Stages": [ {}, { "Requirements": [ { "building": null, "stage": 1 } ],
                          "Upgrades": [ { "LevelsData": [] } ] } ] } } } ])");
  EXPECT_TRUE(Has(errors, "L.json: the level has buildings but no GameScript"));
  EXPECT_TRUE(Has(errors, "@B#Building: slsName \"same\" is also used by A"));
  EXPECT_TRUE(Has(errors, "@A#Building: incomeTime must be at least 1"));
  EXPECT_TRUE(Has(errors, "@A#Building: Stages: needs the unbuilt stage"));
  EXPECT_TRUE(Has(errors, "Stages/0/Requirements/0: stage 5 is beyond the 2 stages of B"));
  EXPECT_TRUE(Has(errors, "@B#Building: Stages/1/Requirements/0: names no building"));
  EXPECT_TRUE(Has(errors, "Stages/1/Upgrades/0: has no levels"));
  EXPECT_TRUE(Has(errors, "entryActionPoints"));
}

// Stages waiting for each other, directly or through a third building and an earlier stage,
// can never be built; a chain that waits one way only is fine.
TEST_F(LevelSceneCheckTest, RequirementCyclesBetweenBuildingsAreFaults) {
  // Stages count from 0. A's stage 1 waits for b1, b1 for c2, and c1 for a1. The link from c2 to
  // c1 is written nowhere: it follows from a building passing through its stages in order. D waits
  // for A's stage 0, which closes no loop.
  auto errors = CheckText(R"([
    { "name": "A", "components": { "Building": { "slsName": "a",
        "Stages": [ {}, { "Requirements": [ { "building": "@B#Building", "stage": 1 } ] } ] } } },
    { "name": "B", "components": { "Building": { "slsName": "b",
        "Stages": [ {}, { "Requirements": [ { "building": "@C#Building", "stage": 2 } ] } ] } } },
    { "name": "C", "components": { "Building": { "slsName": "c",
        "Stages": [ {}, { "Requirements": [ { "building": "@A#Building", "stage": 1 } ] },
                    {} ] } } },
    { "name": "D", "components": { "Building": { "slsName": "d",
        "Stages": [ {}, { "Requirements": [ { "building": "@A#Building", "stage": 0 } ] } ] } } }
    ])");
  std::vector<std::string> cycles;
  for (const std::string& e : errors) {
    if (e.find("wait for each other") != std::string::npos) cycles.push_back(e);
  }
  // Three buildings share the loop, yet it must be reported once. This is an ASSERT because
  // cycles[0] is read next.
  ASSERT_EQ(cycles.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(cycles[0].find("a stage 1 -> b stage 1 -> c stage 2 -> c stage 1 -> a stage 1"),
            std::string::npos)
      << cycles[0];
  EXPECT_FALSE(Has(errors, "@D#Building: Stages/1"));
}

TEST_F(LevelSceneCheckTest, FindsGameLoopFaults) {
  // Each object brings its own faults: Game has no day times and a zero wave time, Other a
  // negative duration, Plate a ToWorldCanvas with no WorldCanvas in the scene. Still's durations
  // are not negative one by one, but their sum is 0 + 0 = 0 s.
  auto errors = CheckText(R"([
    { "name": "Game", "components": { "GameScript": { "dayTimes": [], "timeToLargeWave": 0 } } },
    { "name": "Other", "components": { "GameScript": {
        "dayTimes": [ { "Name": "Day", "Duration": -5 } ] } } },
    { "name": "Still", "components": { "GameScript": {
        "dayTimes": [ { "Name": "Dawn", "Duration": 0 }, { "Name": "Dusk", "Duration": 0 } ] } } },
    { "name": "Plate", "components": { "ToWorldCanvas": {} } } ])");
  EXPECT_TRUE(Has(errors, "more than one GameScript"));
  EXPECT_TRUE(Has(errors, "L.json: @Still#GameScript: dayTimes: the durations add up to 0 s"));
  EXPECT_TRUE(Has(errors, "@Game#GameScript: dayTimes: the day cycle needs a day time"));
  EXPECT_TRUE(Has(errors, "@Other#GameScript: dayTimes/0: Duration is negative"));
  EXPECT_TRUE(Has(errors, "timeToLargeWave must be positive"));
  EXPECT_TRUE(Has(errors, "GameUI: the level has no screen"));
  EXPECT_TRUE(Has(errors, "need a WorldCanvas"));
}

TEST_F(LevelSceneCheckTest, FindingsInAPartNameThePartAndThePathInIt) {
  namespace fs = std::filesystem;
  // The process id keeps test programs that run at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("stockade-parts-" + std::to_string(getpid()));
  fs::create_directories(dir / "L");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // check reads it. The folder must exist already.
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
  };
  write("L.json", R"({"scene": "L", "objects": [{"name": "Ground"}, {"part": "L/farm.json"}]})");
  // The part opens with a comment line, which the reader has to accept. Paths count within the
  // part: Fence is 0 and Farm is 1, although the level lists Ground before both.
  write("L/farm.json", R"(// the farm
    {"objects": [{"name": "Fence"}, {"name": "Farm", "components": {"Building": {"slsName": "farm",
      "incomeTime": 0, "Stages": [{}, {"Requirements": [{"building": null, "stage": 1}]}]}}}]})");
  write("L/lone.json",
        R"({"objects": [{"name": "Farm", "components": {"Building": {"incomeTime": 0}}}]})");
  const auto errors = SceneFile::Check((dir / "L.json").string());
  EXPECT_THAT(
      errors,
      ::testing::IsSupersetOf(
          {"L.json: the level has buildings but no GameScript to hold them",
           "L/farm.json: /objects/1/components/Building: incomeTime must be at least 1 second",
           "L/farm.json: /objects/1/components/Building/Stages/1/Requirements/0: names no "
           "building; it can "
           "never pass",
           "L/farm.json: /objects/1/components/Building/entryActionPoints: workers need at least "
           "one entry point"}));
  // A part given alone is checked within the level that takes it in; a file no level takes
  // in is checked as it stands.
  EXPECT_EQ(SceneFile::Check((dir / "L" / "farm.json").string()), errors);
  // For a file checked as it stands, the finding names the object by reference, as in the
  // CheckText tests, and not by a path.
  EXPECT_TRUE(Has(SceneFile::Check((dir / "L" / "lone.json").string()),
                  "lone.json: @Farm#Building: incomeTime"));
  fs::remove_all(dir);
}

TEST_F(LevelSceneCheckTest, ShippedFirstLevelIsCleanByItsTopFileAndEachPart) {
  const std::string scenes = std::string(STOCKADE_SOURCE_DIR) + "/data/scenes";
  std::vector<std::string> files = {scenes + "/Level_1.json"};
  // Walks subfolders too, and throws if the folder is absent, which fails the test.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes + "/Level_1")) {
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  }
  // Keeps the loop below from passing on a nearly empty folder: the top file counts as one, so at
  // least ten parts must be found.
  EXPECT_GT(files.size(), 10u);
  for (const std::string& file : files) {
    // A part alone would name objects of other parts: clean means its level was checked.
    for (auto& e : SceneFile::Check(file)) ADD_FAILURE() << file << ": " << e;
  }
}

}  // namespace
}  // namespace stk::test
