/*
 * Tests the panel of a single building, driven through a small level whose scene text includes the
 * panel. Depending on the building's stage it shows a purchase face or an upgrade face, and the
 * tests press its buttons, let time run and read back texts, button states, fills and the state
 * dump. Starting stages and upgrade levels are put in the store before the level loads, and Init
 * comes before the first Show. A second fixture adds a four-stage tower for prices in two
 * currencies, stages without upgrades and requirements on another building.
 */
#include "ui/screen/BuildingUI.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include "buildings/Building.h"
#include "camera/CameraMover.h"
#include "level/LevelTestScene.h"
#include "platform/camera/Camera.h"
#include "platform/core/StateDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/screen/AgentIconUI.h"
#include "ui/screen/RequirementLineUI.h"
#include "ui/screen/RequirementsUI.h"
#include "ui/screen/UpgradeLineUI.h"
#include "ui/world/ToWorldCanvas.h"

namespace stk::test {

namespace {

// A building panel with one worker icon, one upgrade line and one requirement line laid
// out, so that stages with more grow copies.
constexpr const char* kPanel = R"(,
  { "name": "BP", "components": { "BuildingUI": {
      "buyPanel": "@BP/Buy", "upgradePanel": "@BP/Up", "buyPrice": "@BP/Buy/Price#Text",
      "buyBtn": "@BP/Buy/buyBtn#Button", "buyTimeTextField": "@BP/Buy/Time#Text",
      "buyBuildingNameTextField": "@BP/Buy/Name#Text", "closeBtn": "@BP/closeBtn#Button",
      "requirementsUI": "@BP/Up/Reqs#RequirementsUI", "citizenManagerRoot": "@BP/Up/Workers",
      "AddCitizenBtn": "@BP/Up/Workers/AddCitizenBtn#Button",
      "RemoveCitizenBtn": "@BP/Up/Workers/RemoveCitizenBtn#Button",
      "countTextField": "@BP/Up/Workers/Count#Text", "buildingNameTextField": "@BP/Up/Name#Text",
      "stageUpBtn": "@BP/Up/StageUp/stageUpBtn#Button",
      "openStageUpPanelBtn": "@BP/Up/openStageUpPanelBtn#Button", "stageUpPanel": "@BP/Up/StageUp",
      "stageUpPriceTextField": "@BP/Up/StageUp/Price#Text", "stageUpLevelTextField": "@BP/Up/StageUp/Level#Text",
      "stageUpTimeTextField": "@BP/Up/StageUp/Time#Text", "stageUpBtnText": "@BP/Up/StageUp/stageUpBtn/Label#Text", "iconsGrid": "@BP/Up/Workers/Icons#GridLayout",
      "upgradeLinesRoot": "@BP/Up/Lines", "stageUpFill": "@BP/Up/Fill#Image",
      "IncomeRoot": "@BP/Up/Income", "IncomeTime": "@BP/Up/Income/Time#Text",
      "IncomeText": "@BP/Up/Income/Per#Text", "MinuteIncomeText": "@BP/Up/Income/Minute#Text" } },
    "children": [
      { "name": "closeBtn", "components": { "Button": {} } },
      { "name": "Buy", "children": [
        { "name": "Price", "components": { "Text": {} } }, { "name": "Time", "components": { "Text": {} } },
        { "name": "Name", "components": { "Text": {} } }, { "name": "buyBtn", "components": { "Button": {} } } ] },
      { "name": "Up", "children": [
        { "name": "Name", "components": { "Text": {} } },
        { "name": "Fill", "components": { "Image": {} } },
        { "name": "openStageUpPanelBtn", "components": { "Button": {} } },
        { "name": "StageUp", "children": [
          { "name": "stageUpBtn", "components": { "Button": {} },
            "children": [ { "name": "Label", "components": { "Text": {} } } ] },
          { "name": "Price", "components": { "Text": {} } }, { "name": "Level", "components": { "Text": {} } },
          { "name": "Time", "components": { "Text": {} } } ] },
        { "name": "Reqs", "components": { "RequirementsUI": { "requirementLinesRoot": "@BP/Up/Reqs" } },
          "children": [ { "name": "Req", "components": { "RequirementLineUI": {
            "textField": "@BP/Up/Reqs/Req/Text#Text", "doneIndicator": "@BP/Up/Reqs/Req/Done" } },
            "children": [ { "name": "Text", "components": { "Text": {} } }, { "name": "Done" } ] } ] },
        { "name": "Income", "children": [
          { "name": "Time", "components": { "Text": {} } }, { "name": "Per", "components": { "Text": {} } },
          { "name": "Minute", "components": { "Text": {} } } ] },
        { "name": "Workers", "children": [
          { "name": "AddCitizenBtn", "components": { "Button": {} } },
          { "name": "RemoveCitizenBtn", "components": { "Button": {} } },
          { "name": "Count", "components": { "Text": {} } },
          { "name": "Icons", "components": { "GridLayout": {} }, "children": [
            { "name": "Icon", "components": { "AgentIconUI": { "on": "@BP/Up/Workers/Icons/Icon/On",
                                                                "off": "@BP/Up/Workers/Icons/Icon/Off" } },
              "children": [ { "name": "On" }, { "name": "Off" } ] } ] } ] },
        { "name": "Lines", "children": [
          { "name": "Line", "components": { "UpgradeLineUI": {
              "upgradeBtn": "@BP/Up/Lines/Line/upgradeBtn#Button", "levelTextField": "@BP/Up/Lines/Line/Level#Text",
              "fillImage": "@BP/Up/Lines/Line/Fill#Image", "upgradePriceTextField": "@BP/Up/Lines/Line/Price#Text" } },
            "children": [ { "name": "upgradeBtn", "components": { "Button": {} } },
                          { "name": "Level", "components": { "Text": {} } },
                          { "name": "Fill", "components": { "Image": {} } },
                          { "name": "Price", "components": { "Text": {} } } ] } ] } ] } ] }
)";

class BuildingUITest : public LevelTest {
 protected:
  // Order counts here: the stage is stored before the level loads, as the buildings take their
  // stage from the store, and Init runs before Show. A farmStage of 0 writes nothing and leaves
  // the farm unbought. The text in extra is pasted behind the panel's, so it has to begin with a
  // comma.
  void Open(int farmStage, const std::string& extra = "") {
    if (farmStage > 0) store->SetInt("1_farm_stage", farmStage);
    LoadLevel(kPanel + extra);
    ui = Find<BuildingUI>("BP");
    ui->Init();
    Frames(2);
    haptics->ResetCounts();
    // Shown after the counters are cleared, so the light tap of opening is part of the counts that
    // follow.
    ui->Show(farm);
  }
  std::string T(const std::string& path) { return Find<Text>("BP/" + path)->text; }
  // Reads the button's own state, whatever the visibility of its face: Buy/buyBtn can be on while
  // Buy is hidden.
  bool On(const std::string& path) { return Find<Button>("BP/" + path)->IsInteractable(); }
  bool Shown(const std::string& path) { return FindObject("BP/" + path)->ActiveSelf(); }

  BuildingUI* ui = nullptr;
};

TEST_F(BuildingUITest, UnboughtBuildingShowsThePurchaseFaceAndBuyingClosesThePanel) {
  Open(0);
  EXPECT_TRUE(ui->IsOpen());
  EXPECT_TRUE(Shown("Buy"));
  EXPECT_FALSE(Shown("Up"));
  EXPECT_FALSE(Shown("Up/StageUp"));
  EXPECT_EQ(T("Buy/Name"), "Big Farm");
  EXPECT_EQ(T("Buy/Time"), "15s");
  EXPECT_NE(T("Buy/Price").find("30"), std::string::npos);
  EXPECT_TRUE(On("Buy/buyBtn"));  // the price is not tested by the button
  EXPECT_EQ(haptics->LightTaps(), 1);

  ui->StageUpClick();                 // no wood
  EXPECT_EQ(haptics->Warnings(), 2);  // the price check's and the panel's
  EXPECT_TRUE(ui->IsOpen());
  EXPECT_FALSE(farm->IsUpgrading());

  // Exactly the price, so the balance must come out at 0.
  C(CurrencyType::Wood).SetValue(30);
  ui->StageUpClick();
  EXPECT_TRUE(farm->IsUpgrading());
  EXPECT_FALSE(ui->IsOpen());
  EXPECT_EQ(C(CurrencyType::Wood).Value(), 0);
  auto panels = StateDump::Build()["panels"];
  EXPECT_TRUE(panels["building"].is_null());
}

TEST_F(BuildingUITest, OpenStageGatesTheStageUpOnUpgradesAndShowsTheNextStage) {
  Open(1);
  EXPECT_FALSE(Shown("Buy"));
  EXPECT_TRUE(Shown("Up"));
  EXPECT_EQ(T("Up/Name"), "Big Farm | LVL: 1");
  EXPECT_EQ(T("Up/StageUp/Level"), "LVL 2");
  EXPECT_EQ(T("Up/StageUp/Time"), "20s");
  // The button that opens the sub-panel stays on, so the player can look at the next stage before
  // it can be bought.
  EXPECT_TRUE(On("Up/openStageUpPanelBtn"));
  EXPECT_FALSE(On("Up/StageUp/stageUpBtn"));  // Fields not at its last level
  EXPECT_EQ(T("Up/StageUp/stageUpBtn/Label"), "BUY UPGRADES");
  EXPECT_FLOAT_EQ(Find<Image>("BP/Up/Fill")->fillAmount, 0);
  EXPECT_EQ(T("Up/Lines/Line/Level"), "1");
  EXPECT_TRUE(On("Up/Lines/Line/upgradeBtn"));
  EXPECT_EQ(T("Up/Income/Time"), "10s");

  auto* line = ui->UpgradeLines()[0];
  line->UpgradeClick();  // no food: refused, nothing changes
  // Levels are stored from 0 and shown from 1: value 0 reads 1 and value 1 reads 2.
  EXPECT_EQ(farm->CurrentStage()->Upgrades[0].Level.Value(), 0);
  C(CurrencyType::Food).SetValue(5);
  line->UpgradeClick();
  EXPECT_EQ(farm->CurrentStage()->Upgrades[0].Level.Value(), 1);
  EXPECT_EQ(T("Up/Lines/Line/Level"), "2");
  EXPECT_EQ(T("Up/Lines/Line/Price"), "MAX");
  EXPECT_FALSE(On("Up/Lines/Line/upgradeBtn"));
  // The fill is the share of upgrade steps taken: the farm's stage 1 has one step, so it goes from
  // 0/1 to 1/1.
  EXPECT_FLOAT_EQ(Find<Image>("BP/Up/Fill")->fillAmount, 1);
  EXPECT_TRUE(On("Up/StageUp/stageUpBtn"));
  EXPECT_EQ(T("Up/StageUp/stageUpBtn/Label"), "UPGRADE");
  EXPECT_TRUE(On("Buy/buyBtn"));

  auto buttons = StateDump::Build()["panels"]["buttons"];
  EXPECT_EQ(buttons["stageUpBtn"], true);
  // Upgrade buttons are dumped as a list, one entry per line; the farm has one line, now at its
  // last level, so the list holds a single false.
  EXPECT_EQ(buttons["upgradeBtn"], (nlohmann::ordered_json{false}));
  EXPECT_EQ(StateDump::Build()["panels"]["building"], "farm");

  ui->StageUpClick();  // no wood for stage 2
  EXPECT_FALSE(farm->IsUpgrading());
  C(CurrencyType::Wood).SetValue(50);
  ui->StageUpClick();
  EXPECT_TRUE(farm->IsUpgrading());
  EXPECT_TRUE(ui->IsOpen());  // only the purchase closes the panel
  // Workers were released for the build and none join until it ends.
  EXPECT_FALSE(citizens->free.empty());
  // Free citizens are there, so the button is off because of the construction.
  EXPECT_FALSE(On("Up/Workers/AddCitizenBtn"));
  int warnings = haptics->Warnings();
  ui->AddCitizenClick();
  EXPECT_TRUE(farm->Citizens.empty());
  EXPECT_EQ(haptics->Warnings(), warnings + 1);
  // Building the last stage: the final state.
  EXPECT_EQ(T("Up/StageUp/Level"), "MAX");
  // The panel already describes the stage after the one being built. Stage 2 is the farm's last,
  // so there is no price, no requirement and nothing to open.
  EXPECT_EQ(T("Up/StageUp/Price"), "");
  EXPECT_FALSE(On("Up/openStageUpPanelBtn"));
  EXPECT_FALSE(Shown("Up/Reqs"));

  RunSeconds(21);
  EXPECT_EQ(farm->Stage.Value(), 2);
  ui->UpdateAfterStageUp();  // the level screen here holds a stand-in panel
  EXPECT_EQ(T("Up/Name"), "Big Farm | LVL: 2");
  EXPECT_EQ(T("Up/StageUp/Level"), "MAX");
  EXPECT_FALSE(On("Up/StageUp/stageUpBtn"));
}

// The level's panel captions its figures and counts a construction down where the level-up
// button stands.
TEST_F(BuildingUITest, ConstructionCountsDownInPlaceOfTheLevelUpButton) {
  // Works on a copy of the scene text and pastes the extra fields right behind an opening bracket.
  // Both fragments must match kPanel to the character: when find fails it returns npos, and
  // replace then throws out_of_range.
  std::string panel = kPanel;
  const std::string fields = "\"BuildingUI\": {";
  panel.replace(panel.find(fields), fields.size(),
                fields +
                    " \"constructionRoot\": \"@BP/Up/Building\","
                    " \"constructionText\": \"@BP/Up/Building/Text#Text\","
                    " \"constructionFormat\": \"LVL {0} in {1}\","
                    " \"incomeTimeFormat\": \"every {0}s\","
                    " \"minuteIncomeFormat\": \"{0} a minute\",");
  // The countdown object starts inactive, so the panel has to switch it on itself when building
  // begins.
  const std::string up = "{ \"name\": \"Up\", \"children\": [";
  panel.replace(panel.find(up), up.size(),
                up + " { \"name\": \"Building\", \"active\": false, \"children\": ["
                     " { \"name\": \"Text\", \"components\": { \"Text\": {} } } ] },");
  store->SetInt("1_farm_stage", 1);
  // The key names stage 1 and upgrade 0; the value counts from 0, so 1 is the second of two
  // levels.
  store->SetInt("1_farm_upgrade_1_0", 1);  // Fields at its last level
  LoadLevel(panel);
  ui = Find<BuildingUI>("BP");
  ui->Init();
  Frames(2);
  ui->Show(farm);
  EXPECT_EQ(T("Up/Income/Time"), "every 10s");
  EXPECT_NE(T("Up/Income/Minute").find(" a minute"), std::string::npos);
  EXPECT_FALSE(Shown("Up/Building"));
  EXPECT_TRUE(Shown("Up/openStageUpPanelBtn"));

  C(CurrencyType::Wood).SetValue(50);
  ui->StageUpClick();
  ASSERT_TRUE(farm->IsUpgrading());
  EXPECT_TRUE(Shown("Up/Building"));
  EXPECT_FALSE(Shown("Up/openStageUpPanelBtn"));
  // The countdown names the stage being built, 2, unlike the sub-panel, which is already one
  // further.
  EXPECT_EQ(T("Up/Building/Text"), "LVL 2 in 20s");
  // 14.5 seconds are left at this point and the text reads 15s; checking halfway between two
  // refreshes keeps it off the moment the figure changes.
  RunSeconds(5.5f);  // the panel refreshes itself once a second
  EXPECT_EQ(T("Up/Building/Text"), "LVL 2 in 15s");

  RunSeconds(16);
  ASSERT_EQ(farm->Stage.Value(), 2);
  ui->UpdateAfterStageUp();
  EXPECT_FALSE(Shown("Up/Building"));
  EXPECT_TRUE(Shown("Up/openStageUpPanelBtn"));
}

TEST_F(BuildingUITest, WorkerSectionGrowsIconsAndFollowsFreeCitizens) {
  Open(1);
  int max = farm->MaxCitizens();
  // Guards the look at Icons()[1] further down, which needs at least two places.
  ASSERT_GT(max, 1);
  ASSERT_GE(ui->Icons().size(), static_cast<std::size_t>(max));  // grown from one icon
  EXPECT_TRUE(Shown("Up/Workers"));
  EXPECT_EQ(T("Up/Workers/Count"), "0/" + std::to_string(max));
  EXPECT_FALSE(On("Up/Workers/RemoveCitizenBtn"));
  EXPECT_TRUE(On("Up/Workers/AddCitizenBtn"));

  ui->RemoveAgentClick();  // nobody to withdraw
  EXPECT_EQ(haptics->Warnings(), 1);
  ui->AddCitizenClick();
  EXPECT_EQ(farm->Citizens.size(), 1u);
  EXPECT_EQ(T("Up/Workers/Count"), "1/" + std::to_string(max));
  // Icons are lit from the front, one per worker: with 1 worker the first is on and the second
  // off.
  EXPECT_TRUE(ui->Icons()[0]->IsOn());
  EXPECT_FALSE(ui->Icons()[1]->IsOn());
  EXPECT_TRUE(On("Up/Workers/RemoveCitizenBtn"));

  // The list is emptied behind the panel's back, so its button changes only at the next refresh;
  // 1.1 seconds is enough for one.
  citizens->free.clear();  // every free citizen taken elsewhere
  RunSeconds(1.1);         // the panel's own refresh
  EXPECT_FALSE(On("Up/Workers/AddCitizenBtn"));
  ui->AddCitizenClick();
  EXPECT_EQ(farm->Citizens.size(), 1u);
  EXPECT_EQ(haptics->Warnings(), 2);

  ui->RemoveAgentClick();
  EXPECT_TRUE(farm->Citizens.empty());
  EXPECT_FALSE(ui->Icons()[0]->IsOn());
}

TEST_F(BuildingUITest, StageUpSubPanelClosesOnTheNextRelease) {
  Open(1);
  ui->ShowStageUpPanel();
  EXPECT_TRUE(Shown("Up/StageUp"));
  // Frames alone must not close it; it takes a pointer release.
  Frames(3);
  EXPECT_TRUE(Shown("Up/StageUp"));
  PointerSample down{0, {5, 5}, PointerSample::Phase::Down};
  PointerSample up{0, {5, 5}, PointerSample::Phase::Up};
  EventSystem::Get().InjectPointer(down);
  // A frame passes between press and release so that the two arrive as separate events.
  Frames(1);
  EventSystem::Get().InjectPointer(up);
  Frames(2);
  EXPECT_FALSE(Shown("Up/StageUp"));
}

TEST_F(BuildingUITest, RequirementLinesGrowAndHideWhenDoneIsLeftOut) {
  // The mill's stage 1 needs the farm at 1; give it two more needs than lines laid out.
  Open(0);
  mill->Stages[1].Requirements = {{farm, 1}, {farm, 2}, {mill, 1}};
  mill->Stage.SetValue(0);
  ui->Show(mill);
  auto* reqs = Find<RequirementsUI>("BP/Up/Reqs");
  ASSERT_EQ(reqs->Lines().size(), 3u);
  // Lines keep the order of the list: the second one asks for the farm at stage 2.
  EXPECT_EQ(reqs->Lines()[1]->Requirement().stage, 2);
  reqs->showDone = false;
  farm->Stage.SetValue(2);
  mill->Stage.SetValue(1);
  // Farm at 2 meets both 1 and 2, and the mill at 1 meets its own, so with showDone off no line is
  // left and the whole block goes away.
  reqs->Set({{farm, 1}, {farm, 2}, {mill, 1}});
  EXPECT_FALSE(reqs->Object()->ActiveSelf());
}

// The camera flies back to where the player left it, the buildings' overlays hidden while
// the panel was open come back once it is there, and a second close refuses nothing.
TEST_F(BuildingUITest, CloseRestoresTheTownViewAndRefusesNothingTwice) {
  // Open is not used, because the overlay has to be attached to the farm before the panel is shown
  // and hides it.
  LoadLevel(std::string(kPanel) + R"(,
    { "name": "Rig", "position": [0, 20, -20],
      "components": { "CameraMover": { "realCamera": "@Rig/Cam#Camera" } },
      "children": [ { "name": "Cam", "components": { "Camera": { "orthographic": true, "orthographicSize": 15 } } } ] },
    { "name": "FarmView", "position": [6, 8, 2],
      "components": { "Camera": { "orthographic": true, "orthographicSize": 8 } } },
    { "name": "Overlay" } )");
  ui = Find<BuildingUI>("BP");
  ui->Init();
  farm->toWorldCanvas = FindObject("Overlay")->AddComponent<ToWorldCanvas>();
  Frames(2);
  CameraMover* rig = CameraMover::Instance;
  ASSERT_NE(rig, nullptr);
  // Taken before Show: this is the place Close has to bring the camera back to.
  const glm::vec3 home = rig->GetTransform().Position();
  ui->Show(farm);
  rig->SetView(Find<Camera>("FarmView"), false);
  RunSeconds(3);
  EXPECT_FALSE(FindObject("Overlay")->ActiveSelf());
  // Makes sure the camera really left; otherwise the check on its return would pass without any
  // flight.
  ASSERT_GT(glm::distance(rig->GetTransform().Position(), home), 1.0f);
  haptics->ResetCounts();
  ui->Close();
  EXPECT_FALSE(ui->IsOpen());
  EXPECT_FALSE(FindObject("Overlay")->ActiveSelf());  // not before the camera is back
  RunSeconds(3);
  EXPECT_LT(glm::distance(rig->GetTransform().Position(), home), 1e-3f);
  EXPECT_FALSE(rig->IsLocked());
  EXPECT_TRUE(FindObject("Overlay")->ActiveSelf());
  EXPECT_TRUE(StateDump::Build()["panels"]["building"].is_null());
  EXPECT_EQ(StateDump::Build()["panels"]["wall"], nullptr);
  // The counters were cleared before the first Close, so 0 warnings covers both calls.
  ui->Close();
  EXPECT_EQ(haptics->Warnings(), 0);
  EXPECT_FALSE(ui->IsOpen());
  EXPECT_TRUE(FindObject("Overlay")->ActiveSelf());
}

// A level reopened: the old panel goes with its scene even if it was never shown (never
// awoken, so no OnDestroy), and a dump taken before the next level registers its own
// panel must not read it.
TEST_F(BuildingUITest, APanelNeverShownLeavesTheDumpWithItsScene) {
  std::string hidden = kPanel;
  const std::string name = "\"name\": \"BP\",";
  hidden.replace(hidden.find(name), name.size(), name + " \"active\": false,");
  LoadLevel(hidden);
  Scene* level = Engine::Get().Scenes().Find("Level_Test");
  ASSERT_NE(level, nullptr);
  // Init alone is enough to put the panel into the dump; it is never shown in this test.
  Find<BuildingUI>("BP")->Init();
  EXPECT_TRUE(StateDump::Build().contains("panels"));
  Engine::Get().Scenes().UnloadScene(level);
  // Both steps come before the last dump, which is taken when the old scene's objects have been
  // collected.
  Engine::Get().Scenes().CollectGarbage();
  EXPECT_FALSE(StateDump::Build().contains("panels"));
}

// A tower of four stages: stage 1 costs two currencies and has one upgrade of four levels
// whose first level gives no worker slot; stage 2 has no upgrades; stage 3 needs the farm at
// stage 2.
constexpr const char* kTower = R"(,
  { "name": "Tower", "layer": "Building", "components": { "Building": {
      "slsName": "tower", "titleName": "Tower", "incomeTime": 10, "incomeCurrencyType": "Iron",
      "Stages": [
        { "Price": { "Data": [] } },
        { "Price": { "Data": [ { "CurrencyType": "Wood", "Cost": 10 }, { "CurrencyType": "Iron", "Cost": 5 } ] },
          "StageUpTime": 61,
          "Upgrades": [ { "Name": "Bell", "LevelsData": [
            { "AddCitizens": 0 }, { "Price": { "Data": [ { "CurrencyType": "Iron", "Cost": 1 } ] } },
            { "Price": { "Data": [ { "CurrencyType": "Iron", "Cost": 1 } ] } },
            { "Price": { "Data": [ { "CurrencyType": "Iron", "Cost": 1 } ] } } ] } ] },
        { "Price": { "Data": [ { "CurrencyType": "Food", "Cost": 7 } ] }, "StageUpTime": 3601 },
        { "Price": { "Data": [ { "CurrencyType": "Iron", "Cost": 9 } ] }, "StageUpTime": 120,
          "Requirements": [ { "building": "@Farm#Building", "stage": 2 } ] } ] } } }
)";

// Puts the panel on a tower while the farm stands at stage 1, which leaves the need of the tower's
// stage 3 unmet until a test raises the farm.
class TowerPanelTest : public BuildingUITest {
 protected:
  // The tower's stage is stored first because Open loads the level. Open shows the farm, and the
  // second Show moves the same panel on to the tower.
  void OpenTower(int stage) {
    if (stage > 0) store->SetInt("1_tower_stage", stage);
    Open(1, kTower);
    tower = Find<Building>("Tower");
    ui->Show(tower);
  }
  // Builds the expected text from the stage's own data, one cost a line, so the tests do not
  // repeat how a cost is written.
  std::string Costs(int stage) {
    return BuildingUI::Join(tower->Stages[static_cast<std::size_t>(stage)].Price.GetAllCosts(),
                            "\n");
  }
  bool AnyStageButtonOn() {
    return On("Buy/buyBtn") || On("Up/StageUp/stageUpBtn") || On("Up/openStageUpPanelBtn");
  }
  Building* tower = nullptr;
};

TEST_F(TowerPanelTest, PurchaseFaceListsOneCurrencyALineWithTheBuildTime) {
  OpenTower(0);
  EXPECT_TRUE(Shown("Buy"));
  EXPECT_FALSE(Shown("Up"));
  std::string price = T("Buy/Price");
  EXPECT_EQ(price, Costs(1));
  EXPECT_EQ(std::count(price.begin(), price.end(), '\n'), 1);
  EXPECT_EQ(T("Buy/Time"), "2m");
}

TEST_F(TowerPanelTest, UpgradeLineShowsLevelsFromOneAndMaxAtTheLast) {
  OpenTower(1);
  EXPECT_FALSE(Shown("Up/Workers"));  // no worker slot at this level
  UpgradeLineUI* line = ui->UpgradeLines()[0];
  EXPECT_EQ(T("Up/Lines/Line/Level"), "1");
  EXPECT_FLOAT_EQ(Find<Image>("BP/Up/Lines/Line/Fill")->fillAmount, 0);
  // Three steps at 1 Iron each, from the first level to the fourth; the first level has no price.
  // The fill goes from 0/3 to 3/3.
  C(CurrencyType::Iron).SetValue(3);
  for (int i = 0; i < 3; ++i) line->UpgradeClick();
  EXPECT_EQ(T("Up/Lines/Line/Level"), "4");
  EXPECT_EQ(T("Up/Lines/Line/Price"), "MAX");
  EXPECT_FALSE(On("Up/Lines/Line/upgradeBtn"));
  EXPECT_FLOAT_EQ(Find<Image>("BP/Up/Lines/Line/Fill")->fillAmount, 1);
  EXPECT_FLOAT_EQ(Find<Image>("BP/Up/Fill")->fillAmount, 1);
}

TEST_F(TowerPanelTest, BuildingTheNextStageOffersTheOneAfterItWithEveryButtonOff) {
  // 3 is the last of the levels 0 to 3, so the upgrades do not hold back stage 2.
  store->SetInt("1_tower_upgrade_1_0", 3);
  OpenTower(1);
  C(CurrencyType::Food).SetValue(7);
  ui->StageUpClick();
  ASSERT_TRUE(tower->IsUpgrading());
  EXPECT_EQ(T("Up/StageUp/Level"), "LVL 3");
  EXPECT_EQ(T("Up/StageUp/Price"), Costs(3));
  // Stage 3 takes 120 seconds and reads 3m, while the 61 seconds of stage 1 read 2m. Both fit
  // whole minutes plus one (120 / 60 + 1 and 61 / 60 + 1 in whole numbers), so do not expect plain
  // rounding up.
  EXPECT_EQ(T("Up/StageUp/Time"), "3m");
  EXPECT_FALSE(AnyStageButtonOn());
  // The need for the farm at 2 is not met, yet the list stays hidden while a stage is being built.
  EXPECT_FALSE(Shown("Up/Reqs"));
}

TEST_F(TowerPanelTest, StageWithoutUpgradesIsFullAndWaitsOnlyForItsRequirements) {
  OpenTower(2);
  // With no upgrade steps there is no share to work out, so an empty list counts as full, 1, and
  // not as 0.
  EXPECT_FLOAT_EQ(Find<Image>("BP/Up/Fill")->fillAmount, 1);
  EXPECT_FALSE(On("Up/StageUp/stageUpBtn"));  // the farm stands at 1, not 2
  EXPECT_TRUE(Shown("Up/Reqs"));
  farm->Stage.SetValue(2);
  ui->UpdatePrice();
  EXPECT_TRUE(On("Up/StageUp/stageUpBtn"));
  EXPECT_TRUE(On("Buy/buyBtn"));
}

TEST_F(TowerPanelTest, LastStageShowsMaxWithNothingToBuy) {
  // Stages are numbered 0 to 3, so there is no next one, and price and time come out empty instead
  // of being read past the end of the list.
  OpenTower(3);
  EXPECT_EQ(T("Up/StageUp/Level"), "MAX");
  EXPECT_EQ(T("Up/StageUp/Price"), "");
  EXPECT_EQ(T("Up/StageUp/Time"), "");
  EXPECT_EQ(T("Buy/Time"), "");
  EXPECT_FALSE(AnyStageButtonOn());
  EXPECT_FALSE(Shown("Up/Reqs"));
}

}  // namespace
}  // namespace stk::test
