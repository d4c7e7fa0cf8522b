/*
 * Builds a scene as JSON text and gives the population tests a fixture that loads it. SetUp seeds
 * the random service and loads the main scene, which holds the economy; the level is left to the
 * test, so it can first write stored values and choose citizen fields. LoadLevel then splices
 * those fields into the text, loads it and looks up the objects that tests work with. The citizen
 * accessor and the level's pointers can be used only after that call.
 */
#pragma once
// A small level for the population tests: the application objects, a game loop with two
// walk points, two eating and two sleeping places, a farm with three worker slots whose
// chain is entry -> work -> store -> work, a gate spawner and the citizen manager with a
// citizen template. There is no navigation mesh: agents arrive where they stand.
#include <string>

#include "buildings/Building.h"
#include "core/AppTestScene.h"
#include "economy/Economic.h"
#include "gameloop/GameScript.h"
#include "platform/services/Random.h"
#include "population/ActionPoint.h"
#include "population/CitizenManager.h"

namespace stk::test {

// Both arguments are pasted into the JSON as they are. citizenFields comes right after the last
// field of the Citizen component, so it must be empty or start with a comma, as in , "hungerTime":
// 5. farmSlots stands where a number is expected, as the value of AddCitizens.
inline std::string PopulationLevelObjects(const std::string& citizenFields = "",
                                          const std::string& farmSlots = "3") {
  // The stay times set the rhythm the tests count on. A worker spends 0.5 s at Entry, then 2 s at
  // Work and 1 s at Store in turn, so a work stay ends about every 3 s, and each exit from Work
  // calls ApplyIncome for 2 Wood. The ends of meals and sleep are reported to the Farm building
  // too, although those points are not part of it. W0 and W1 name each other as next, so a citizen
  // without work always has somewhere to go.
  return R"({ "objects": [
  { "name": "Game", "components": { "GameScript": {
      "CitizenManager": "@Citizens", "WalkActionPoints": ["@Walk/W0", "@Walk/W1"],
      "eatActionPointsRoot": "@Eat", "sleepActionPointsRoots": ["@Sleep"],
      "dayTimes": [ { "Name": "Day", "Duration": 100000 } ] } } },
  { "name": "Walk", "children": [
    { "name": "W0", "position": [5, 0, 0], "components": { "ActionPoint": {
        "onlyOne": false, "stayTime": 1, "showSprite": false, "nextActionPoints": ["@Walk/W1#ActionPoint"] } } },
    { "name": "W1", "position": [-5, 0, 0], "components": { "ActionPoint": {
        "onlyOne": false, "stayTime": 1, "showSprite": false, "nextActionPoints": ["@Walk/W0#ActionPoint"] } } } ] },
  { "name": "Eat", "children": [
    { "name": "E0", "components": { "ActionPoint": { "stayTime": 3, "idleAnim": "Eat",
        "OnAgentExit": [ { "target": "@Farm#Building", "method": "EatEnd" } ] } } },
    { "name": "E1", "components": { "ActionPoint": { "stayTime": 3, "idleAnim": "Eat",
        "OnAgentExit": [ { "target": "@Farm#Building", "method": "EatEnd" } ] } } } ] },
  { "name": "Sleep", "children": [
    { "name": "S0", "components": { "ActionPoint": { "stayTime": 3, "idleAnim": "Sleep",
        "OnAgentExit": [ { "target": "@Farm#Building", "method": "SleepEnd" } ] } } } ] },
  { "name": "Farm", "components": { "Building": {
      "slsName": "farm", "incomeTime": 10, "incomeCurrencyType": "Wood",
      "entryActionPoints": ["@Farm/Entry"],
      "Stages": [ { "Upgrades": [ { "LevelsData": [ { "AddCitizens": )" +
         farmSlots +
         R"(, "AddIncomeValue": 2 } ] } ] } ] } },
    "children": [
      { "name": "Entry", "components": { "ActionPoint": { "onlyOne": false, "stayTime": 0.5,
          "showSprite": false, "nextActionPoints": ["@Farm/Work#ActionPoint"] } } },
      { "name": "Work", "components": { "ActionPoint": { "onlyOne": false, "stayTime": 2,
          "idleAnim": "Work", "iconSprite": 1, "nextActionPoints": ["@Farm/Store#ActionPoint"],
          "OnAgentExit": [ { "target": "@Farm#Building", "method": "ApplyIncome" } ] } } },
      { "name": "Store", "components": { "ActionPoint": { "onlyOne": false, "stayTime": 1,
          "showSprite": false, "nextActionPoints": ["@Farm/Work#ActionPoint"] } } } ] },
  { "name": "Gate", "position": [0, 0, 20], "components": { "CircleSpawner": { "radius": 3 } } },
  { "name": "Citizens", "components": { "CitizenManager": {
      "citizenTemplate": "@Citizen#Citizen", "spawners": ["@Gate#CircleSpawner"],
      "spawnRoot": "@People", "capacity": 2 } } },
  { "name": "People" } ],
  "templates": [
  { "name": "Citizen", "layer": "Citizen",
    "components": { "NavAgent": {}, "Agent": {}, "Animator": {},
      "Citizen": { "animController": "@Citizen#Animator", "citizenUI": "@Citizen/Bubble#CitizenUI",
                   "skins": ["@Citizen/SkinA", "@Citizen/SkinB"],
                   "carryObjects": ["@Citizen/Hammer", "@Citizen/Wood"] )" +
         citizenFields + R"( } },
    "children": [ { "name": "Bubble", "components": { "CitizenUI": {} } },
                  { "name": "SkinA" }, { "name": "SkinB" },
                  { "name": "Hammer", "active": false }, { "name": "Wood", "active": false } ] } ] })";
}

class PopulationLevelTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Seeded before any scene is loaded, so random choices made from the first load on repeat from
    // run to run.
    Engine::Get().SetService<Random>(std::make_shared<Random>(5));
    ASSERT_TRUE(LoadScene(kMainObjects, "Main"));
    economic = Find<Economic>("Main");
  }
  // Loads the level; its first frame has not run yet.
  void LoadLevel(const std::string& citizenFields = "", const std::string& farmSlots = "3") {
    // The text is built anew for each call, so two tests can use different citizens or slot counts
    // without affecting each other.
    ASSERT_TRUE(LoadScene(PopulationLevelObjects(citizenFields, farmSlots), "Level_1"));
    manager = Find<CitizenManager>("Citizens");
    farm = Find<Building>("Farm");
    game = Find<GameScript>("Game");
  }
  // An index beyond the citizens that exist throws std::out_of_range instead of reading past the
  // list.
  Citizen* CitizenAt(std::size_t i) { return manager->AllCitizens.at(i); }
  ActionPoint* Point(const std::string& path) { return Find<ActionPoint>(path); }

  // Found in the main scene, and still in use after the level has been loaded.
  Economic* economic = nullptr;
  // This pointer and the two below are null until LoadLevel finds their objects in the level.
  CitizenManager* manager = nullptr;
  Building* farm = nullptr;
  GameScript* game = nullptr;
};

}  // namespace stk::test
