#include "ui/screen/AllBuildingsUI.h"

#include "buildings/Building.h"
#include "level/LevelTestScene.h"
#include "gameloop/GameScript.h"
#include "core/MainScript.h"
#include "core/SaveData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "audio/AudioController.h"
#include "audio/AudioData.h"
#include "ui/screen/BuildingLineUI.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/PanelFeedback.h"
#include "dump/PanelsDump.h"

namespace stk::test {
namespace {

// The overview with its line template and a preview line laid out among the lines, and a
// sound player with the panels' clips so that their sounds can be counted.
constexpr const char* kOverview = R"(,
  { "name": "Overview", "components": { "AllBuildingsUI": {
      "mainPanel": "@Overview/Panel", "showBtn": "@Overview/showBtn#Button",
      "lineTemplate": "@Overview/Panel/Lines/Line#BuildingLineUI",
      "linesRoot": "@Overview/Panel/Lines" } },
    "children": [
      { "name": "showBtn", "components": { "Button": {} } },
      { "name": "Panel", "children": [ { "name": "Lines", "children": [
        { "name": "Line", "components": { "BuildingLineUI": {
            "countText": "@Overview/Panel/Lines/Line/Count#Text",
            "addCitizenBtn": "@Overview/Panel/Lines/Line/addCitizenBtn#Button",
            "removeCitizenBtn": "@Overview/Panel/Lines/Line/removeCitizenBtn#Button" } },
          "children": [ { "name": "Count", "components": { "Text": {} } },
                        { "name": "addCitizenBtn", "components": { "Button": {} } },
                        { "name": "removeCitizenBtn", "components": { "Button": {} } } ] },
        { "name": "Preview" } ] } ] } ] },
  { "name": "Menu" },
  { "name": "Audio", "components": { "AudioData": { "Sounds": {
      "ButtonClick": "button_click", "FailInteraction": "fail_interaction",
      "OpenMenu": "open_menu" } } },
    "children": [ { "name": "Player", "components": { "AudioSource": {}, "AudioController": {} } } ] }
)";

class AllBuildingsUITest : public LevelTest {
 protected:
  void Open() {
    store->SetInt("1_farm_stage", 1);
    LoadLevel(kOverview);
    MainScript::Instance->AudioData = Find<AudioData>("Audio");
    MainScript::Instance->SoundsController = Find<AudioController>("Audio/Player");
    GameUI::Of(game)->MenuButtonsRoot = FindObject("Menu");
    PanelFeedback::ResetSoundsPlayed();
    haptics->ResetCounts();
    ui = Find<AllBuildingsUI>("Overview");
    ui->Init();
    Frames(2);  // the lines are made before the overview's first frame
  }
  BuildingLineUI* Line(const std::string& building) {
    return Find<BuildingLineUI>("Overview/Panel/Lines/" + building);
  }
  int Sounds(const std::string& clip) {
    auto it = PanelFeedback::SoundsPlayed().find(clip);
    return it == PanelFeedback::SoundsPlayed().end() ? 0 : it->second;
  }

  AllBuildingsUI* ui = nullptr;
};

TEST_F(AllBuildingsUITest, LinesAreNamedAfterTheirBuildingsAndTheTemplateIsNeverListed) {
  Open();
  EXPECT_EQ(haptics->LightTaps(), 0);  // the set-up's Hide is silent
  EXPECT_EQ(Sounds("OpenMenu"), 0);
  EXPECT_EQ(FindObject("Overview/Panel/Lines/Preview"), nullptr);
  EXPECT_FALSE(FindObject("Overview/Panel/Lines/Line")->ActiveSelf());
  ASSERT_EQ(ui->BuildingLines.size(), 2u);
  EXPECT_EQ(ui->BuildingLines[0], Line("Farm"));
  EXPECT_EQ(ui->BuildingLines[1], Line("Mill"));

  ui->Show();
  EXPECT_TRUE(ui->IsShowing());
  EXPECT_TRUE(Line("Farm")->Object()->ActiveSelf());
  EXPECT_FALSE(Line("Mill")->Object()->ActiveSelf());  // no worker slots at stage 0
  EXPECT_FALSE(FindObject("Overview/Panel/Lines/Line")->ActiveSelf());
  EXPECT_FALSE(Find<Button>("Overview/showBtn")->IsInteractable());
  EXPECT_EQ(Sounds("OpenMenu"), 1);
  GameUI::Of(game)->AllBuildingsUI = ui->Object();
  auto lines = PanelsDump::Build()["lines"];
  EXPECT_EQ(lines["farm"]["count"], "0/2");
  EXPECT_EQ(lines["farm"]["shown"], true);
  EXPECT_EQ(lines["mill"]["shown"], false);
}

TEST_F(AllBuildingsUITest, RefusedWorkerChangesGiveTheFailureFeedbackAndChangeNothing) {
  Open();
  ui->Show();
  BuildingLineUI* line = Line("Farm");
  line->RemoveCitizenClick();  // nobody to withdraw
  EXPECT_EQ(haptics->Warnings(), 1);
  EXPECT_EQ(Sounds("FailInteraction"), 1);

  line->AddCitizenClick();
  line->AddCitizenClick();
  EXPECT_EQ(farm->Citizens.size(), 2u);
  EXPECT_EQ(Sounds("ButtonClick"), 2);
  EXPECT_EQ(Find<Text>("Overview/Panel/Lines/Farm/Count")->text, "2/2");
  EXPECT_FALSE(line->addCitizenBtn->IsInteractable());

  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  std::vector<Case> cases = {
      {"full", [] {}},
      {"no free citizen", [&] {
         farm->RemoveCitizen(nullptr);
         citizens->free.clear();
       }},
      {"under construction", [&] {
         citizens->free = {Worker(2)};
         C(CurrencyType::Wood).SetValue(50);
         ASSERT_TRUE(farm->TryStageUp());  // releases the worker left
       }},
  };
  for (const Case& c : cases) {
    c.arrange();
    std::size_t workers = farm->Citizens.size();
    std::size_t free = citizens->free.size();
    int warnings = haptics->Warnings();
    int fails = Sounds("FailInteraction");
    line->AddCitizenClick();  // a press the line offers or that came before its refresh
    EXPECT_EQ(farm->Citizens.size(), workers) << c.what;
    EXPECT_EQ(citizens->free.size(), free) << c.what;
    EXPECT_EQ(farm->CitizensCount.Value(), static_cast<int>(workers)) << c.what;
    EXPECT_EQ(haptics->Warnings(), warnings + 1) << c.what;
    EXPECT_EQ(Sounds("FailInteraction"), fails + 1) << c.what;
  }
}

TEST_F(AllBuildingsUITest, ClosingDuringTheTutorialLeavesTheMenuButtonsHidden) {
  Open();
  for (bool tutorDone : {false, true}) {
    SaveData::Instance->TutorGameDone.SetValue(tutorDone);
    ui->Show();
    EXPECT_FALSE(FindObject("Menu")->ActiveSelf());
    ui->Hide();
    EXPECT_FALSE(ui->IsShowing());
    EXPECT_TRUE(Find<Button>("Overview/showBtn")->IsInteractable());
    EXPECT_EQ(FindObject("Menu")->ActiveSelf(), tutorDone);
  }
  EXPECT_EQ(haptics->LightTaps(), 4);
  EXPECT_EQ(Sounds("OpenMenu"), 4);
}

}  // namespace
}  // namespace stk::test
