/*
 * Writes a level as JSON text and gives tests a fixture that loads it and looks up its main
 * pieces. The order is fixed: SetUp loads the Main scene and finds the economy, then the test
 * calls LoadLevel, and only after that are the building, game, citizen and panel pointers set.
 * Objects refer to each other by path, such as "@Farm/Hut", so a renamed object must be changed at
 * each mention and in the lookups of LoadLevel.
 */
#pragma once
// A small level for building and game-loop tests: the application objects, a game loop with
// fakes for the pieces it talks to, and a farm (three stages, one upgrade per built stage,
// one entry point with two linked points) beside a hidden mill that needs the farm at
// stage 1. Tests add objects or change values through the text before loading it.
#include <string>

#include "core/AppTestScene.h"
#include "economy/Economic.h"
#include "level/LevelFakes.h"

namespace stk::test {

// The extra text goes in right before the closing bracket, after the mill. It must therefore begin
// with a comma, as in ", { "name": "X" }"; left empty, the array is still valid.
inline std::string LevelObjects(const std::string& extra = "") {
  // The day cycle lasts 10 + 5 = 15. The farm's stage 0 is the lot with an empty price; stage 1
  // costs 30 Wood with a StageUpTime of 15, stage 2 costs 50 Wood with 20. The mill's requirement
  // stands on its own stage 0. Work0 and Work1 point at each other, so a walk that starts at Entry
  // never runs out of next points.
  return R"([
  { "name": "Game",
    "components": { "GameScript": {
      "GameUI": "@UI#GameUI", "CitizenManager": "@Citizens", "EnemiesManager": "@Enemies",
      "worldLight": "@Light#Light",
      "dayTimes": [ { "Name": "Morning", "Duration": 10, "Objects": ["@Sun"] },
                    { "Name": "Night", "Duration": 5, "Objects": ["@Moon"] } ] } } },
  { "name": "Sun" }, { "name": "Moon" }, { "name": "Light", "components": { "Light": {} } },
  { "name": "UI", "components": { "GameUI": { "BuildingUI": "@UI/Panel", "ZombieAllert": "@UI/Zombies" } },
    "children": [ { "name": "Panel", "components": { "FakeBuildingPanel": {} } },
                  { "name": "Zombies" } ] },
  { "name": "Enemies", "components": { "FakeEnemies": {} } },
  { "name": "Citizens", "components": { "FakeCitizenManager": {} },
    "children": [ { "name": "C0", "components": { "FakeWorker": {} } },
                  { "name": "C1", "components": { "FakeWorker": {} } },
                  { "name": "C2", "components": { "FakeWorker": {} } } ] },
  { "name": "Farm", "layer": "Building",
    "components": {
      "Building": {
        "slsName": "farm", "titleName": "Big Farm", "incomeTime": 10, "incomeCurrencyType": "Wood",
        "canBuyObj": "@Farm/CanBuy", "buildingWorldUI": "@Farm/Plate#BuildingWorldUI",
        "buildAnimObjects": ["@Farm/Scaffold"],
        "entryActionPoints": ["@Farm/Entry"],
        "Stages": [
          { "Price": { "Data": [] }, "stageObjects": ["@Farm/Lot"] },
          { "Price": { "Data": [ { "CurrencyType": "Wood", "Cost": 30 } ] }, "StageUpTime": 15,
            "upgradingObjects": ["@Farm/Build1"], "stageObjects": ["@Farm/Hut"],
            "Upgrades": [ { "Name": "Fields", "LevelsData": [
              { "AddCitizens": 2, "AddIncomeValue": 0.5, "levelObjects": ["@Farm/Field0"] },
              { "Price": { "Data": [ { "CurrencyType": "Food", "Cost": 5 } ] },
                "AddCitizens": 3, "AddIncomeValue": 1, "levelObjects": ["@Farm/Field1"] } ] } ] },
          { "Price": { "Data": [ { "CurrencyType": "Wood", "Cost": 50 } ] }, "StageUpTime": 20,
            "stageObjects": ["@Farm/House"],
            "Upgrades": [ { "LevelsData": [ { "AddCitizens": 4, "AddIncomeValue": 2 } ] } ] } ] },
      "BoxCollider": { "size": [4, 3, 4] } },
    "children": [
      { "name": "CanBuy", "active": false }, { "name": "Scaffold" }, { "name": "Lot" },
      { "name": "Build1" }, { "name": "Hut" }, { "name": "House" },
      { "name": "Field0" }, { "name": "Field1" },
      { "name": "Plate", "components": { "BuildingWorldUI": {
          "buildingTimerUI": "@Farm/Plate/Timer#TimerUI", "levelText": "@Farm/Plate/Level#Text",
          "doneIndicator": "@Farm/Plate/Done" } },
        "children": [ { "name": "Timer", "components": { "TimerUI": { "timerText": "@Farm/Plate/Timer#Text" }, "Text": {} } },
                      { "name": "Level", "components": { "Text": {} } },
                      { "name": "Done", "active": false } ] },
      { "name": "Entry", "components": { "FakePoint": { "next": ["@Farm/Work0", "@Farm/Work1"] } } },
      { "name": "Work0", "components": { "FakePoint": { "next": ["@Farm/Work1"] } } },
      { "name": "Work1", "components": { "FakePoint": { "next": ["@Farm/Work0"] } } } ] },
  { "name": "Mill", "layer": "Building",
    "components": { "Building": { "slsName": "mill", "titleName": "Mill",
        "Stages": [ { "Requirements": [ { "building": "@Farm#Building", "stage": 1 } ] },
                    { "Price": { "Data": [] }, "StageUpTime": 5,
                      "Upgrades": [ { "LevelsData": [ { "AddCitizens": 1 } ] } ] } ] },
      "ShownProbe": {} } }
  )" + extra +
         "]";
}

class LevelTest : public AppTest {
 protected:
  // The journal is emptied before the scene loads, because components may write to it as they come
  // up. If the load fails, the fatal failure keeps the test body from running.
  void SetUp() override {
    AppTest::SetUp();
    Journal().clear();
    ASSERT_TRUE(LoadScene(kMainObjects, "Main"));
    economic = Find<Economic>("Main");
  }
  void TearDown() override {
    Journal().clear();
    AppTest::TearDown();
  }
  // Loads the level; the first frame has not run yet.
  void LoadLevel(const std::string& extra = "") {
    // ASSERT leaves just this function: after a failed load the pointers below keep their former
    // values, null on the first call. The journal is not cleared here, so entries written during
    // loading remain for the test to see.
    ASSERT_TRUE(LoadScene(LevelObjects(extra), "Level_Test"));
    farm = Find<Building>("Farm");
    mill = Find<Building>("Mill");
    game = Find<GameScript>("Game");
    citizens = Find<FakeCitizenManager>("Citizens");
    panel = Find<FakeBuildingPanel>("UI/Panel");
  }
  // Needs a type that the economy holds, since the result is dereferenced. The reference gives
  // access to the live currency, so tests can change it through this.
  Currency& C(CurrencyType t) { return *economic->Get(t); }
  // The standard level has workers 0 to 2.
  FakeWorker* Worker(int i) { return Find<FakeWorker>("Citizens/C" + std::to_string(i)); }
  // Reads the object's own flag, so a child of a hidden parent can still count as active. The path
  // must exist.
  bool Active(const std::string& path) { return FindObject(path)->ActiveSelf(); }
  // Asks the engine's clock service, so tests compare against the same time source that the engine
  // offers to components.
  DateTime Now() { return Engine::Get().Service<UtcClock>()->Now(); }

  // Borrowed from the loaded scenes. This one is set in SetUp, the others by LoadLevel.
  Economic* economic = nullptr;
  Building* farm = nullptr;
  Building* mill = nullptr;
  GameScript* game = nullptr;
  FakeCitizenManager* citizens = nullptr;
  FakeBuildingPanel* panel = nullptr;
};

}  // namespace stk::test
