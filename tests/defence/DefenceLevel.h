/*
 * Builds the scene text of a level and gives the defence tests a fixture to open and steer it.
 * SetUp loads the main objects, and a test then calls Open, which stores the citizen count, loads
 * the level and fills the pointers to its managers. Until Open has run those pointers are null, so
 * the other helpers must come after it. RaiseWalls, Section, CitizenAt and SpawnAt then act on the
 * opened level directly, without stepping a frame.
 */
#pragma once
// A small level for the defence tests: the application objects, a game loop with two stroll
// points and two weapon racks (a spear and a revolver), the wall building with two sections
// north of the town, a spawner far outside, the citizen and enemies managers and their
// templates. There is no navigation mesh: agents arrive where they stand, so the tests place
// everyone by hand.
#include <map>
#include <memory>
#include <string>

#include "buildings/Building.h"
#include "core/AppTestScene.h"
#include "defence/EnemiesManager.h"
#include "defence/Enemy.h"
#include "defence/IWallAlerts.h"
#include "defence/Wall.h"
#include "defence/WallsManager.h"
#include "gameloop/GameScript.h"
#include "platform/services/Random.h"
#include "population/Citizen.h"
#include "population/CitizenManager.h"

namespace stk::test {

// Both arguments are pasted into the text unchecked. enemyFields follows the "skins" list
// directly, so when not empty it must begin with a comma, as in `, "field": 1`. zombieAnimator is
// the whole value of the zombie's Animator and must be a complete JSON object; the default "{}"
// has no clips, so no clip event lands a blow.
inline std::string DefenceLevelObjects(const std::string& enemyFields = "",
                                       const std::string& zombieAnimator = "{}") {
  // The day, hunger and sleep times are set to 100000 so that none of them runs out within the
  // seconds a test simulates. A rack arms a citizen through its own OnAgentEnter, which calls
  // SetCarry on that rack. S2 hangs under an inactive parent, apart from the sections S0 and S1,
  // which stand 10 apart at z = 20. The managers' capacities are 5 citizens and 4 zombies.
  return R"({ "objects": [
  { "name": "Game", "components": { "GameScript": {
      "CitizenManager": "@Citizens", "EnemiesManager": "@Enemies",
      "WalkActionPoints": ["@Walk/W0", "@Walk/W1"], "weaponsActionPointsRoot": "@Weapons",
      "dayTimes": [ { "Name": "Day", "Duration": 100000 } ] } } },
  { "name": "Walk", "children": [
    { "name": "W0", "position": [0, 0, -1], "components": { "ActionPoint": {
        "onlyOne": false, "stayTime": 1, "showSprite": false } } },
    { "name": "W1", "position": [0, 0, -2], "components": { "ActionPoint": {
        "onlyOne": false, "stayTime": 1, "showSprite": false } } } ] },
  { "name": "Weapons", "children": [
    { "name": "Spears", "position": [0, 0, -3], "components": { "ActionPoint": {
        "onlyOne": false, "stayTime": 0.5, "showSprite": false, "carryObject": "Spear",
        "OnAgentEnter": [ { "target": "@Weapons/Spears#ActionPoint", "method": "SetCarry" } ] } } },
    { "name": "Guns", "position": [0, 0, -4], "components": { "ActionPoint": {
        "onlyOne": false, "stayTime": 0.5, "showSprite": false, "carryObject": "Revolver",
        "OnAgentEnter": [ { "target": "@Weapons/Guns#ActionPoint", "method": "SetCarry" } ] } } } ] },
  { "name": "WallB", "layer": "Building", "components": {
      "Building": { "slsName": "walls", "Stages": [ {}, {}, {} ] },
      "WallsManager": {} },
    "children": [
      { "name": "North", "children": [
        { "name": "S0", "layer": "Wall", "position": [0, 0, 20], "components": {
            "Wall": { "aliveObject": "@WallB/North/S0/Up", "destroyedObject": "@WallB/North/S0/Down" },
            "BoxCollider": { "center": [0, 1, 0], "size": [6, 2, 1] } },
          "children": [ { "name": "Up" }, { "name": "Down" } ] },
        { "name": "S1", "layer": "Wall", "position": [10, 0, 20], "components": {
            "Wall": { "aliveObject": "@WallB/North/S1/Up", "destroyedObject": "@WallB/North/S1/Down" } },
          "children": [ { "name": "Up" }, { "name": "Down" } ] } ] },
      { "name": "Off", "active": false, "children": [
        { "name": "S2", "components": { "Wall": {} } } ] } ] },
  { "name": "Gate", "position": [0, 0, 60], "components": { "BaseSpawner": {} } },
  { "name": "Home", "position": [0, 0, 0], "components": { "BaseSpawner": {} } },
  { "name": "Citizens", "components": { "CitizenManager": {
      "citizenTemplate": "@Citizen#Citizen", "spawners": ["@Home#BaseSpawner"],
      "spawnRoot": "@People", "capacity": 5 } } },
  { "name": "People" },
  { "name": "Enemies", "components": { "EnemiesManager": {
      "enemyTemplate": "@Zombie#Enemy", "spawners": ["@Gate#BaseSpawner"],
      "spawnRoot": "@Horde", "capacity": 4 } } },
  { "name": "Horde" } ],
  "templates": [
  { "name": "Citizen", "layer": "Citizen",
    "components": { "NavAgent": {}, "Agent": {}, "Animator": {},
      "Citizen": { "animController": "@Citizen#Animator", "hungerTime": 100000,
                   "sleepTime": 100000 } } },
  { "name": "Zombie", "layer": "Enemy",
    "components": { "NavAgent": {}, "Agent": {}, "Animator": )" +
         zombieAnimator + R"(,
      "Enemy": { "animController": "@Zombie#Animator", "skins": ["@Zombie/A", "@Zombie/B"] )" +
         enemyFields + R"( } },
    "children": [ { "name": "A" }, { "name": "B" } ] } ] })";
}

// Counts the alerts asked for, per section.
class CountingAlerts : public IWallAlerts {
 public:
  void ShowOn(Wall* wall) override { ++shown[wall]; }
  // Keyed by address and owning nothing. Reading a section that had no alert through [] gives 0
  // and adds an entry for it.
  std::map<Wall*, int> shown;
};

class DefenceLevelTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // A fixed seed makes the random choices repeat from run to run. This and the alert counter are
    // in place before any scene loads, so objects can use them from their start.
    Engine::Get().SetService<Random>(std::make_shared<Random>(3));
    IWallAlerts::Register(&alerts);
    ASSERT_TRUE(LoadScene(kMainObjects, "Main"));
  }
  void TearDown() override {
    // The registry was given the address of a member, so it must let go of it before the fixture
    // is destroyed.
    IWallAlerts::Unregister(&alerts);
    AppTest::TearDown();
  }
  // The level with `citizens` stored citizens after its first frame.
  void Open(int citizens, const std::string& enemyFields = "",
            const std::string& zombieAnimator = "{}") {
    // Stored before the level loads, because the level takes its citizens from the saved count.
    // Zero gives a town without citizens.
    store->SetInt("lvl1_agents", citizens);
    ASSERT_TRUE(LoadScene(DefenceLevelObjects(enemyFields, zombieAnimator), "Level_1"));
    game = Find<GameScript>("Game");
    citizens_ = Find<CitizenManager>("Citizens");
    enemies = Find<EnemiesManager>("Enemies");
    walls = Find<WallsManager>("WallB");
    Frames(1);
  }
  // The wall building raised to `stage`, every section restored to that stage.
  void RaiseWalls(int stage) {
    // The stage is set first, since OnStageUp restores the sections to the stage the building has
    // by then.
    walls->Building->Stage.SetValue(stage);
    walls->OnStageUp();
  }
  // The index follows the living list, which shrinks when a dead citizen is returned, so tests
  // keep the pointer once they have it. An index past the end throws instead of reading outside
  // the list.
  Citizen* CitizenAt(std::size_t i) { return citizens_->AllCitizens.at(i); }
  Wall* Section(int i) { return walls->Walls.at(static_cast<std::size_t>(i)); }
  // Calls Spawn directly, so the conditions SpawnCount sets for a wave do not apply and no citizen
  // is called to defend. The newcomer is the last in the active list, and it is moved before any
  // frame runs, so it first looks around from the given position.
  Enemy* SpawnAt(const glm::vec3& position) {
    enemies->Spawn();
    Enemy* e = enemies->ActiveEnemies.back();
    e->GetTransform().SetPosition(position);
    return e;
  }

  CountingAlerts alerts;
  // Owned by the loaded level, not by the fixture.
  GameScript* game = nullptr;
  CitizenManager* citizens_ = nullptr;
  EnemiesManager* enemies = nullptr;
  WallsManager* walls = nullptr;
};

}  // namespace stk::test
