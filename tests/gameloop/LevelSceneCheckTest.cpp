#include "gameloop/LevelSceneCheck.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/reflect/SceneFile.h"
#include "support/EngineFixture.h"

namespace stk::test {
namespace {

class LevelSceneCheckTest : public EngineTest {
 protected:
  std::vector<std::string> CheckText(const std::string& objects) {
    SceneLoadResult r = SceneFile::LoadText("{\"objects\": " + objects + "}", "L.json");
    for (auto& e : r.errors) ADD_FAILURE() << e;
    std::vector<std::string> errors;
    if (r.scene) LevelSceneCheck::Check(*r.scene, errors, "L.json");
    return errors;
  }
  static bool Has(const std::vector<std::string>& errors, const std::string& part) {
    for (auto& e : errors) {
      if (e.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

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

TEST_F(LevelSceneCheckTest, FindsGameLoopFaults) {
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

TEST_F(LevelSceneCheckTest, ShippedFirstLevelIsClean) {
  auto errors = SceneFile::Check(std::string(STOCKADE_SOURCE_DIR) + "/data/scenes/Level_1.json");
  for (auto& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace stk::test
