/*
 * Plays the tutorial on a small level with four buildings, checking the step, the prompt, the
 * hand's place and the time scale as it goes. The tests act as the player: they open a panel,
 * raise a stage or an upgrade or set a worker, then run frames so that GameTutor notices and moves
 * on. A prompt that waits for the player holds game time at 0, while construction and waiting for
 * a citizen let it run at 1. Other tests enter midway from stored progress, leave during a prompt
 * or take a building away.
 */
#include "tutorial/GameTutor.h"

#include "core/SaveData.h"
#include "level/LevelTestScene.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "tutorial/ITutorPanel.h"
#include "ui/tutor/TutorFade.h"
#include "ui/tutor/TutorHand.h"
#include "ui/tutor/TutorText.h"

namespace stk::test {

// A building panel that opens and closes on request and shows its buttons at fixed places.
class TutorFakePanel : public Component, public IBuildingPanel, public ITutorPanel {
  STK_COMPONENT(TutorFakePanel)
 public:
  // Has no fields to set from the level text; the buttons are found by the names of child objects.
  static void Reflect(TypeBuilder<TutorFakePanel>&) {}
  // Stays set after the panel closes, so IsOpen has to be asked before this is taken as the open
  // building.
  Building* shown = nullptr;
  void Init() override { Object()->SetActive(false); }
  // The object's active flag is the only open state, so Init, Show and ClosePanel cannot disagree
  // with it.
  bool IsOpen() const override { return Object()->ActiveSelf(); }
  void Show(Building* b) override {
    shown = b;
    Object()->SetActive(true);
  }
  Building* CurrentBuilding() const override { return shown; }
  void UpdateAfterStageUp() override {}
  SceneObject* TutorButtonObject(TutorButton which) const override {
    // The enum's value is used as the index, so the names must stay in the order of TutorButton
    // and match the children in the level text.
    const char* names[] = {"Buy", "Close", "Add", "Upgrade"};
    return Object()->Find(names[static_cast<int>(which)]);
  }
  void ClosePanel() override { Object()->SetActive(false); }
};
// Lets the level text create the panel by this name.
STK_REGISTER_COMPONENT(TutorFakePanel)

namespace {

// The test level with the tutorial: farm first, mill second, then a shed and a well, each
// built in 5 seconds, a main camera, and the overlays on a screen canvas.
std::string TutorObjects() {
  // The shed and the well take 5 seconds to build, which the tests outlast with 6. Only the well
  // gets an upgrade that adds a citizen, as the fourth building is asked for a worker and the
  // third is not.
  return R"(,
  { "name": "Shed", "components": { "Building": { "slsName": "shed", "titleName": "Shed",
      "Stages": [ {}, { "StageUpTime": 5 } ] } } },
  { "name": "Well", "components": { "Building": { "slsName": "well", "titleName": "Well",
      "Stages": [ {}, { "StageUpTime": 5,
                        "Upgrades": [ { "LevelsData": [ { "AddCitizens": 1 } ] } ] } ] } } },
  { "name": "Tutor", "components": { "GameTutor": { "firstBuilding": "@Farm#Building",
      "secondBuilding": "@Mill#Building", "thirdBuilding": "@Shed#Building",
      "fourthBuilding": "@Well#Building" } } },
  { "name": "Cam", "position": [0, 0, -10], "components": { "Camera": { "isMain": true } } },
  { "name": "Overlay", "components": { "Canvas": {} },
    "children": [
      { "name": "Fade", "components": { "RectTransform": {},
          "TutorFade": { "centerImage": "@Overlay/Fade/Frame#Image" } },
        "children": [ { "name": "Frame", "components": { "RectTransform": {}, "Image": {} } } ] },
      { "name": "Text", "components": { "RectTransform": {}, "Text": {},
          "TutorText": { "textField": "@Overlay/Text#Text" } } },
      { "name": "Hand",
        "components": { "RectTransform": {}, "TutorHand": { "hand": "@Overlay/Hand/Pic" } },
        "children": [ { "name": "Pic", "components": { "RectTransform": {} } } ] } ] })";
}

class GameTutorTest : public LevelTest {
 protected:
  void LoadTutorLevel() {
    std::string level = LevelObjects(TutorObjects());
    // Adds the menu root, which the tutorial hides until its end, and the pointer surface, whose
    // position the final message takes.
    Replace(level, R"("BuildingUI": "@UI/Panel",)",
            R"("BuildingUI": "@UI/Panel", "MenuButtonsRoot": "@UI/Menu",
               "PointersInputUI": "@UI/Surface",)");
    // Swaps the plain fake panel for the one with tutorial buttons. Each button has its own
    // position, so the hand's place tells which one it points at.
    Replace(level, R"({ "name": "Panel", "components": { "FakeBuildingPanel": {} } })",
            R"({ "name": "Panel", "components": { "TutorFakePanel": {} }, "children": [
                 { "name": "Buy", "position": [100, 100, 0] },
                 { "name": "Close", "position": [200, 600, 0] },
                 { "name": "Add", "position": [300, 300, 0] },
                 { "name": "Upgrade", "position": [400, 400, 0] } ] },
               { "name": "Menu" }, { "name": "Surface", "position": [640, 360, 0] })");
    ASSERT_TRUE(LoadScene(level, "Level_Test"));
    farm = Find<Building>("Farm");
    mill = Find<Building>("Mill");
    citizens = Find<FakeCitizenManager>("Citizens");
    shed = Find<Building>("Shed");
    well = Find<Building>("Well");
    tutor = Find<GameTutor>("Tutor");
    tutorPanel = Find<TutorFakePanel>("UI/Panel");
    // Enough of both currencies that TryStageUp is not refused for want of money.
    C(CurrencyType::Wood).SetValue(1000);
    C(CurrencyType::Food).SetValue(1000);
  }
  static void Replace(std::string& s, const std::string& from, const std::string& to) {
    std::size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
  }
  std::string Step() { return StateDump::Build()["tutorial"]["step"]; }
  // A hidden text gives an empty result, so wording left over from an earlier prompt cannot pass
  // as a current one.
  std::string Shown() { return TutorText::Instance->IsShown() ? TutorText::Instance->Shown() : ""; }
  glm::vec3 HandAt() { return TutorHand::Instance->GetTransform().Position(); }
  // The frames after Show give the tutorial time to notice the open panel and change its prompt.
  void Open(Building* b) {
    tutorPanel->Show(b);
    Frames(2);
  }
  void Close() {
    tutorPanel->ClosePanel();
    Frames(1);
    RunSeconds(1.1);  // the pause after a closed panel runs on real time
  }
  // Sets the count directly, without going through the citizen manager, since the tutorial step
  // only needs the building to have a worker.
  void Staff(Building* b) {
    b->CitizensCount.SetValue(1);
    Frames(2);
  }

  Building* shed = nullptr;
  Building* well = nullptr;
  GameTutor* tutor = nullptr;
  TutorFakePanel* tutorPanel = nullptr;
};

TEST_F(GameTutorTest, FirstPlayWalksEveryStepAndStoresTheEnd) {
  LoadTutorLevel();
  Frames(5);
  EXPECT_EQ(GameTutor::Instance, tutor);
  EXPECT_FALSE(Active("UI/Menu"));
  EXPECT_EQ(Step(), "ClickOnFirstBuilding");
  EXPECT_EQ(Shown(), "OPEN Big Farm\nBUILD PANEL");
  // Game time stands still while the prompt waits for the player.
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_TRUE(TutorHand::Instance->IsHandShown());
  EXPECT_EQ(TutorHand::Instance->State(), HandState::Clicking);

  Open(farm);
  EXPECT_EQ(Step(), "BuyFirstBuilding");
  EXPECT_EQ(Shown(), "BUILD FIRST\nBUILDING");
  EXPECT_EQ(HandAt(), glm::vec3(100, 100, 0));
  ASSERT_TRUE(farm->TryStageUp());
  Frames(2);
  // Construction takes game time: the clock runs and the prompt is gone.
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(TutorText::Instance->IsShown());
  // Has to outlast the farm's construction; the upgrade prompt and the stopped clock come only
  // after it ends.
  RunSeconds(16);
  EXPECT_EQ(Step(), "UpgradeFirstBuilding");
  EXPECT_EQ(Shown(), "UPGRADE FOR\nSTAGE UP UNLOCK");
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  // Meets the upgrade goal directly. The farm's panel is still open, so the next prompt asks to
  // close it and the hand moves to the Close button.
  farm->CurrentStage()->Upgrades[0].Level.SetValue(1);
  Frames(2);
  EXPECT_EQ(Shown(), "CLOSE Big Farm\nBUILD PANEL");
  EXPECT_EQ(HandAt(), glm::vec3(200, 600, 0));
  Close();

  EXPECT_EQ(Step(), "ClickOnSecondBuilding");
  EXPECT_EQ(Shown(), "OPEN Mill\nBUILD PANEL");
  Open(mill);
  EXPECT_EQ(Shown(), "BUILD SECOND\nBUILDING");
  ASSERT_TRUE(mill->TryStageUp());
  RunSeconds(6);
  EXPECT_EQ(Step(), "AddCitizen");
  // Free citizens are already waiting, so the worker prompt follows at once.
  EXPECT_EQ(Shown(), "ADD\nWORKER");
  EXPECT_EQ(HandAt(), glm::vec3(300, 300, 0));
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Staff(mill);

  // The mill's panel is still open: first close it, then open the shed.
  EXPECT_EQ(Step(), "ClickOn3Building");
  EXPECT_EQ(Shown(), "CLOSE\nBUILD PANEL");
  Close();
  EXPECT_EQ(Shown(), "OPEN Shed\nBUILD PANEL");
  Open(shed);
  EXPECT_EQ(Shown(), "BUILD THIRD\nBUILDING");
  ASSERT_TRUE(shed->TryStageUp());
  // Closes without the Close helper, because the 6 seconds that follow cover both the shed's 5 and
  // the pause after a closed panel.
  tutorPanel->ClosePanel();
  RunSeconds(6);
  EXPECT_EQ(Step(), "ClickOn4Building");
  Open(well);
  EXPECT_EQ(Shown(), "BUILD FOURTH\nBUILDING");
  ASSERT_TRUE(well->TryStageUp());
  RunSeconds(6);
  EXPECT_EQ(Step(), "AddCitizenTo4");
  EXPECT_EQ(Shown(), "ADD\nWORKER");
  Staff(well);

  EXPECT_EQ(Step(), "End");
  EXPECT_EQ(Shown(), "TUTORIAL\nCOMPLETED");
  EXPECT_EQ(TutorText::Instance->GetTransform().Position(), glm::vec3(640, 360, 0));
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  // Stored as soon as the last step begins, before the closing message has gone, so leaving now
  // does not bring the tutorial back.
  EXPECT_EQ(store->GetInt("TutorGameDone"), 1);
  EXPECT_TRUE(Active("UI/Menu"));
  // The test never closed the well's panel; the tutorial did it on reaching its end.
  EXPECT_FALSE(tutorPanel->IsOpen());
  EXPECT_FALSE(TutorFade::Instance->IsShown());
  // The closing message runs out within this time, and the tutorial then clears its Instance and
  // reports itself as inactive.
  RunSeconds(2.1);
  EXPECT_FALSE(TutorText::Instance->IsShown());
  EXPECT_EQ(GameTutor::Instance, nullptr);
  EXPECT_EQ(StateDump::Build()["tutorial"]["active"], false);
}

TEST_F(GameTutorTest, ResumesAfterARestartDuringTheFirstConstruction) {
  // With this time stored the farm loads as still under construction, and the 11 seconds run below
  // see it finish at stage 1.
  store->SetString("1_farm_time", "01/01/2026-00:00:10");
  LoadTutorLevel();
  Frames(5);
  // The buying step is already behind, but with nothing for the player to do yet there is no
  // prompt and time runs.
  EXPECT_EQ(Step(), "UpgradeFirstBuilding");
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(TutorText::Instance->IsShown());
  RunSeconds(11);
  EXPECT_EQ(farm->Stage.Value(), 1);
  // The panel is closed after a restart, so the player is first sent to open it. In the full walk
  // it was still open and the upgrade prompt came at once.
  EXPECT_EQ(Shown(), "OPEN Big Farm\nBUILD PANEL");
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Open(farm);
  EXPECT_EQ(Shown(), "UPGRADE FOR\nSTAGE UP UNLOCK");
}

TEST_F(GameTutorTest, WaitingForTheFirstCitizenLetsGameTimeRun) {
  // The farm's stage, its upgrade and the mill's stage meet every goal before AddCitizen, so the
  // tutorial passes straight to it.
  for (const char* key : {"1_farm_stage", "1_farm_upgrade_1_0", "1_mill_stage"}) {
    store->SetInt(key, 1);
  }
  LoadTutorLevel();
  // Emptied before the first frame; otherwise the worker prompt would come at once, as it does in
  // the full walk.
  citizens->free.clear();
  Frames(8);
  EXPECT_EQ(Step(), "AddCitizen");
  EXPECT_EQ(Shown(), "OPEN Mill\nBUILD PANEL");
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Open(mill);
  EXPECT_EQ(Shown(), "WAIT FOR FIRST\nCITIZEN");
  EXPECT_FALSE(TutorHand::Instance->IsHandShown());
  // Time must run here although a message is shown: a citizen can only arrive in game time, so a
  // stopped clock would leave the player stuck.
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  citizens->free.push_back(Worker(0));
  Frames(2);
  EXPECT_EQ(Shown(), "ADD\nWORKER");
  EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(GameTutorTest, LeavingTheLevelDuringAPromptLetsTimeRunAgain) {
  LoadTutorLevel();
  Frames(5);
  ASSERT_EQ(Time::TimeScale(), 0.0f);
  // The time scale is global and outlives the scene, so a tutorial that left it at 0 would freeze
  // whatever is loaded next.
  Engine::Get().Scenes().UnloadScene(scene_);
  Frames(1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(GameTutorTest, AnyOpenPanelCountsForTheOpenPrompt) {
  LoadTutorLevel();
  Frames(5);
  // The prompt asks for the farm, yet opening the well's panel also moves the step on.
  Open(well);
  EXPECT_EQ(Step(), "BuyFirstBuilding");
}

TEST_F(GameTutorTest, GoalsAlreadyMetPassStraightToTheEnd) {
  // One key for each goal in the order of the steps; the shed has no citizens key because no step
  // asks it for a worker.
  for (const char* key : {"1_farm_stage", "1_farm_upgrade_1_0", "1_mill_stage", "1_mill_citizens",
                          "1_shed_stage", "1_well_stage", "1_well_citizens"}) {
    store->SetInt(key, 1);
  }
  LoadTutorLevel();
  Frames(8);
  EXPECT_EQ(Step(), "End");
  EXPECT_EQ(store->GetInt("TutorGameDone"), 1);
}

TEST_F(GameTutorTest, DoneTutorStaysOff) {
  // Set before loading, since the tutorial decides at its start whether to run at all.
  SaveData::Instance->TutorGameDone.SetValue(true);
  LoadTutorLevel();
  Frames(5);
  EXPECT_EQ(GameTutor::Instance, nullptr);
  EXPECT_FALSE(tutor->Enabled());
  EXPECT_FALSE(TutorText::Instance->IsShown());
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(StateDump::Build()["tutorial"]["active"], false);
}

TEST_F(GameTutorTest, MissingBuildingIsReportedAndItsStepsPass) {
  LoadTutorLevel();
  // Taken away after loading but before the first frame, so the tutorial starts without it. The
  // farm's goals are met next, to bring it to the steps of the second building.
  tutor->secondBuilding = nullptr;
  farm->Stage.SetValue(1);
  farm->CurrentStage()->Upgrades[0].Level.SetValue(1);
  Frames(5);
  EXPECT_TRUE(Log::Contains("Tutorial step ClickOnSecondBuilding has no building [!!!]"));
  // Buying and staffing the second building are passed over as well, so the next prompt is the
  // shed's.
  EXPECT_EQ(Step(), "ClickOn3Building");
  EXPECT_EQ(Shown(), "OPEN Shed\nBUILD PANEL");
}

}  // namespace
}  // namespace stk::test
