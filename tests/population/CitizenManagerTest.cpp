// The citizen manager: arrivals against worker slots, the stored count, the pool listeners,
// the state dump and the scene check of spawners.
#include "actors/CircleSpawner.h"
#include "platform/core/StateDump.h"
#include "platform/nav/NavAgent.h"
#include "platform/reflect/SceneFile.h"
#include "population/PopulationLevel.h"
#include "population/PopulationSceneCheck.h"

namespace stk::test {
namespace {

// Stored values have to be set before LoadLevel, because the manager reads them while the level
// loads.
class CitizenManagerTest : public PopulationLevelTest {};

// With nothing stored the town starts empty and fills its three slots through the spawn routine.
TEST_F(CitizenManagerTest, NewGameGetsOneCitizenPerSlotOneAfterAnother) {
  LoadLevel();
  EXPECT_TRUE(manager->AllCitizens.empty());
  std::vector<double> arrivals;
  // Eight seconds in steps of a sixtieth. Three arrivals with gaps of at most 2 seconds fit well
  // within that.
  for (int frame = 1; frame <= 60 * 8; ++frame) {
    std::size_t before = manager->AllCitizens.size();
    Frames(1);
    // Two citizens arriving in the same frame would be noted once, so three entries together with
    // a stored count of 3 also show that they came one by one.
    if (manager->AllCitizens.size() > before) arrivals.push_back(frame / 60.0);
  }
  ASSERT_EQ(arrivals.size(), 3u);
  EXPECT_GE(arrivals[0], 1.0 - 1e-6);
  for (std::size_t i = 1; i < arrivals.size(); ++i) {
    double gap = arrivals[i] - arrivals[i - 1];
    // Arrivals are only seen at whole frames, so the limits are widened by 0.02 seconds, a little
    // more than one frame (about 0.017).
    EXPECT_GE(gap, 1.0 - 0.02);
    EXPECT_LE(gap, 2.0 + 0.02);
  }
  EXPECT_EQ(store->GetInt("lvl1_agents"), 3);
  EXPECT_EQ(manager->FreeCitizens.size(), 3u);
  // The routine ends once the slots are filled and does not keep waiting for new ones.
  EXPECT_FALSE(manager->spawnCor.IsRunning());
  for (Citizen* c : manager->AllCitizens) {
    EXPECT_TRUE(c->Object()->ActiveSelf());
    EXPECT_EQ(c->Health(), 100);
    // Arrivals stand on a circle of radius 3 around (0, 0, 20). The next test expects other places
    // for citizens brought back from the store.
    EXPECT_NEAR(glm::length(c->GetTransform().Position() - glm::vec3(0, 0, 20)), 3.0f, 1e-3f);
  }
}

// Stored counts come back at once, beyond the pool's capacity of 2 and beyond the slots of
// the buildings' current stages, up to what the level can hold (the slots at their most):
// a count past that is named and cut to it, never spawned one by one.
TEST_F(CitizenManagerTest, StoredCitizensComeBackAtOnceAtWalkPoints) {
  // 3 and 5 both exceed the pool's capacity, and the largest int must be cut down before any
  // citizens are made from it.
  for (int stored : {3, 5, 2147483647}) {
    SCOPED_TRACE(stored);
    // Capturing starts before the load because the warning is written during it.
    Log::StartCapture();
    store->SetInt("lvl1_agents", stored);
    LoadLevel();
    const int most = manager->MostCitizens();
    ASSERT_GE(most, 3);
    ASSERT_LT(most, 100);
    const int back = std::min(stored, most);
    // Compares both ways: the warning must be there when the count is over the limit and must be
    // missing when it is not.
    EXPECT_EQ(Log::Contains("Stored value of \"lvl1_agents\" is " + std::to_string(stored) +
                            ", outside 0 to " + std::to_string(most) + "; using " +
                            std::to_string(most) + " [!!!]"),
              stored > most);
    ASSERT_EQ(manager->AllCitizens.size(), static_cast<std::size_t>(back));
    // The pool's own total has to agree with the manager's list, or later spawns and returns would
    // count from a wrong number.
    EXPECT_EQ(manager->SpawnManager()->Pool.totalCount, back);
    for (Citizen* c : manager->AllCitizens)
      EXPECT_NEAR(std::abs(c->GetTransform().Position().x), 5.0f, 1e-3f);
    Frames(1);
    EXPECT_FALSE(manager->spawnCor.IsRunning());
    // Long enough for several arrivals at 1 to 2 seconds each, so a spawn routine that started
    // late would show up in the count.
    RunSeconds(5);
    EXPECT_EQ(manager->AllCitizens.size(), static_cast<std::size_t>(back));
    // Cutting the count does not write it back: the store still holds 2147483647 in the last
    // round.
    EXPECT_EQ(store->GetInt("lvl1_agents"), stored);
    // The level is unloaded and one frame run, so the next round does not load over the citizens
    // of this one.
    Engine::Get().Scenes().UnloadScene(scene_);
    Frames(1);
  }
}

// Taking a citizen only removes it from the free list. Returning it to the pool also removes it
// from the full list and lowers the stored count.
TEST_F(CitizenManagerTest, PoolListenersKeepListsAndCountAndReturnIsTakenOnce) {
  store->SetInt("lvl1_agents", 2);
  LoadLevel();
  Frames(1);
  Citizen* first = CitizenAt(0);
  Citizen* taken = manager->TakeCitizen();
  EXPECT_EQ(taken, first);
  EXPECT_EQ(manager->FreeCitizens.size(), 1u);
  taken->SetCurrentBuilding(farm);
  manager->SpawnManager()->BackToQueue(taken);
  // The second return of the same citizen must change nothing. If it counted, the stored value
  // would drop from 2 to 0 instead of 1.
  manager->SpawnManager()->BackToQueue(taken);
  EXPECT_FALSE(taken->Object()->ActiveSelf());
  // The building link is cleared on return, so a citizen used again does not start out tied to the
  // farm.
  EXPECT_EQ(taken->GetCurrentBuilding(), nullptr);
  EXPECT_EQ(manager->AllCitizens.size(), 1u);
  EXPECT_EQ(store->GetInt("lvl1_agents"), 1);
  manager->TakeCitizen();
  // The one citizen left was taken by the line above, and an empty free list gives null.
  EXPECT_EQ(manager->TakeCitizen(), nullptr);
  EXPECT_TRUE(manager->FreeCitizens.empty());
}

// A free citizen in its death wait is not hired, by the first free one or by name, so
// the building never counts a worker who leaves the town two seconds later.
TEST_F(CitizenManagerTest, DyingCitizenIsNeverHiredAndNoBuildingCountsAGhost) {
  store->SetInt("lvl1_agents", 2);
  LoadLevel("", "1");  // no arrivals to replace the dead
  Frames(1);
  Citizen* dying = CitizenAt(0);
  // Far more than the full health of 100, so one hit is enough. The citizen stays in the town for
  // its death wait.
  dying->TakeDamage(1000);
  ASSERT_FALSE(dying->IsAlive());
  // Null asks for the first free citizen. The dying one is first in the list, so the hire has to
  // skip it.
  IWorker* hired = farm->TryAddCitizen(nullptr);
  ASSERT_NE(hired, nullptr);
  EXPECT_NE(hired, dying);
  EXPECT_TRUE(hired->IsAlive());
  EXPECT_EQ(farm->TryAddCitizen(nullptr), nullptr);  // only the dying one is left
  EXPECT_EQ(farm->TryAddCitizen(dying), nullptr);
  EXPECT_EQ(manager->TakeCitizen(), nullptr);
  // Covers the two-second death wait, after which only the hired citizen is left.
  RunSeconds(2.5);  // the dead one has gone back to the pool
  EXPECT_EQ(manager->AllCitizens.size(), 1u);
  EXPECT_EQ(farm->CitizensCount.Value(), 1);
  // The saved worker count must match as well, or a reload would bring the ghost back.
  EXPECT_EQ(store->GetInt("1_farm_citizens"), 1);
  for (IWorker* worker : farm->Citizens) EXPECT_TRUE(worker->IsAlive());
}

TEST_F(CitizenManagerTest, SlotsRaisedDuringArrivalsRestartTheRoutineWithTheNewDifference) {
  LoadLevel("", "1");
  // One slot is filled first, so the change below meets a town that already has a citizen.
  RunSeconds(2.5);
  ASSERT_EQ(manager->AllCitizens.size(), 1u);
  // Written straight to the data, which tells nobody, so the manager has to be notified by hand on
  // the next line.
  farm->Stages[0].Upgrades[0].LevelsData[0].AddCitizens = 4;
  manager->OnAgentsSlotsChange();
  // The new difference is 4 - 1 = 3 arrivals, at most about 6 seconds. Starting again from the
  // full 4 would end with five citizens.
  RunSeconds(8);
  EXPECT_EQ(manager->AllCitizens.size(), 4u);
  EXPECT_EQ(store->GetInt("lvl1_agents"), 4);
}

TEST_F(CitizenManagerTest, StateDumpListsEveryCitizen) {
  store->SetInt("lvl1_agents", 2);
  LoadLevel("", "2");
  Frames(1);
  // Hires the first of the two, so the dump has one citizen with a building and one without.
  farm->TryAddCitizen(nullptr);
  auto dump = StateDump::Build()["citizens"];
  EXPECT_EQ(dump["total"], 2);
  EXPECT_EQ(dump["all"], 2);
  // `free` leaves out the hired citizen (2 - 1 = 1), while `total`, `all` and `alive` still count
  // it.
  EXPECT_EQ(dump["free"], 1);
  EXPECT_EQ(dump["alive"], 2);
  EXPECT_EQ(dump["hungry"], 0);
  ASSERT_EQ(dump["list"].size(), 2u);
  EXPECT_EQ(dump["list"][0]["name"], "Citizen (0)");
  EXPECT_EQ(dump["list"][0]["building"], "farm");
  // A citizen without work has a null building, not an empty name.
  EXPECT_TRUE(dump["list"][1]["building"].is_null());
  EXPECT_EQ(dump["list"][0]["health"], 100);
  EXPECT_EQ(dump["list"][0]["position"].size(), 3u);
  EXPECT_EQ(dump["list"][0]["carry"], "None");
}

TEST(PopulationSceneCheckTest, RefusesManagersAndSpawnersThatCannotGiveAPosition) {
  // There is no fixture here, so the engine is reset by hand before and after to keep state from
  // passing between tests.
  Engine::Reset();
  auto r = SceneFile::LoadText(R"({ "objects": [
      { "name": "NoSpawners", "components": { "CitizenManager": { "citizenTemplate": "@T#Citizen" } } },
      { "name": "Narrow", "components": { "CircleSpawner": { "minAngle": 10, "maxAngle": 11 } } },
      { "name": "Good", "components": { "CircleSpawner": {} } },
      { "name": "UsesNarrow", "components": { "CitizenManager": { "citizenTemplate": "@T#Citizen",
          "spawners": ["@Good#CircleSpawner", "@Narrow#CircleSpawner"] } } },
      { "name": "Fine", "components": { "CitizenManager": { "citizenTemplate": "@T#Citizen",
          "spawners": ["@Good#CircleSpawner"] } } } ],
    "templates": [ { "name": "T", "components": { "Citizen": {} } } ] })",
                               "Level_X.json");
  // The scene itself loads: these mistakes are found only by the separate check called below.
  ASSERT_TRUE(r.scene) << (r.errors.empty() ? "" : r.errors[0]);
  std::vector<std::string> errors;
  PopulationSceneCheck::Check(*r.scene, errors, "Level_X.json");
  // Narrow is reported twice, once through the manager that lists it and once for itself. Good and
  // Fine add nothing.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(
      errors[0],
      "Level_X.json: @NoSpawners#CitizenManager: spawners: has no spawner to place copies at");
  EXPECT_NE(errors[1].find("@UsesNarrow#CitizenManager: spawners/1: maxAngle (11) - minAngle (10)"),
            std::string::npos);
  // The spawner is checked even when no manager refers to it, so its own entry does not depend on
  // UsesNarrow.
  EXPECT_NE(errors[2].find("@Narrow#CircleSpawner"), std::string::npos);
  Engine::Reset();
}

// The mesh keeps 0.5 m off the house and a walker is 0.4 m wide across its middle: a point
// nearer than 0.9 m to the walls leaves the walker squeezed against them. Turned colliders
// count by their outline, and a trigger, a walkable box or a low kerb are no obstacle.
TEST(PopulationSceneCheckTest, RefusesActionPointsTooCloseToObstacles) {
  Engine::Reset();
  // The house reaches 2 m from its centre. Roomy is 3.0 - 2 = 1.0 m away, and ByCorner is 0.7 m
  // off on both axes, about 0.99 m in a straight line, so both pass.
  auto r = SceneFile::LoadText(R"({ "objects": [
      { "name": "Ground", "layer": "Ground", "components": {
          "BoxCollider": { "size": [40, 1, 40], "navWalkable": true, "navObstacle": false },
          "NavSurface": {} } },
      { "name": "House", "layer": "Building", "position": [0, 0, 0],
        "components": { "BoxCollider": { "size": [4, 4, 4], "center": [0, 2, 0] } } },
      { "name": "Turned", "layer": "Building", "position": [10, 0, 0], "rotation": [0, 45, 0],
        "components": { "BoxCollider": { "size": [2, 2, 2], "center": [0, 1, 0] } } },
      { "name": "Gate", "layer": "Building", "position": [-10, 0, 0],
        "components": { "BoxCollider": { "size": [2, 2, 2], "isTrigger": true } } },
      { "name": "Kerb", "layer": "Building", "position": [0, 0, -10],
        "components": { "BoxCollider": { "size": [2, 0.2, 2], "center": [0, 0.1, 0] } } },
      { "name": "Points", "children": [
        { "name": "AtWall", "layer": "ActionPoint", "position": [2.5, 0, 0], "components": { "ActionPoint": {} } },
        { "name": "Roomy", "layer": "ActionPoint", "position": [0, 0, 3.0], "components": { "ActionPoint": {} } },
        { "name": "ByCorner", "layer": "ActionPoint", "position": [2.7, 0, 2.7], "components": { "ActionPoint": {} } },
        { "name": "ByTurned", "layer": "ActionPoint", "position": [11.7, 0, 0], "components": { "ActionPoint": {} } },
        { "name": "PastTurned", "layer": "ActionPoint", "position": [10, 0, 2.4], "components": { "ActionPoint": {} } },
        { "name": "InGate", "layer": "ActionPoint", "position": [-10, 0, 0], "components": { "ActionPoint": {} } },
        { "name": "OnKerb", "layer": "ActionPoint", "position": [0, 0, -10], "components": { "ActionPoint": {} } } ] } ],
    "templates": [ { "name": "T", "layer": "Citizen", "components": { "NavAgent": { "radius": 0.4 }, "Citizen": {} } } ] })",
                               "Level_X.json");
  ASSERT_TRUE(r.scene) << (r.errors.empty() ? "" : r.errors[0]);
  std::vector<std::string> errors;
  PopulationSceneCheck::CheckActionPoints(*r.scene, errors, "Level_X.json");
  // Two of seven points fail. InGate and OnKerb stand right inside their boxes, so an error for
  // either would mean that triggers or low boxes count as obstacles.
  ASSERT_EQ(errors.size(), 2u) << (errors.empty() ? "" : errors[0]);
  // The point is at x = 2.5 and the wall at x = 2, which leaves 0.50 m.
  EXPECT_EQ(errors[0],
            "Level_X.json: @Points/AtWall#ActionPoint: stands 0.50 m from @House, "
            "closer than the 0.90 m a walker needs");
  // Turned by 45 degrees, the box of half size 1 reaches about 1.41 m along x, so 1.7 - 1.41
  // leaves 0.29 m. PastTurned keeps 2.4 - 1.41 = 0.99 m and passes.
  EXPECT_NE(errors[1].find("@Points/ByTurned#ActionPoint: stands 0.29 m from @Turned"),
            std::string::npos);
  Engine::Reset();
}

}  // namespace
}  // namespace stk::test
