/*
 * Tests the overview panel that lists buildings with their workers. Lines are made from a template
 * when the scene is set up, and Show and Hide then switch the panel, the button that opens it and
 * the menu. Presses on a line go through to the farm and the pool of free citizens, and the tests
 * compare both with the haptics and sounds given.
 */
#include "ui/screen/AllBuildingsUI.h"

#include "audio/AudioController.h"
#include "audio/AudioData.h"
#include "buildings/Building.h"
#include "core/MainScript.h"
#include "core/SaveData.h"
#include "gameloop/GameScript.h"
#include "level/LevelTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/screen/BuildingLineUI.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/OverviewFixture.h"
#include "ui/screen/PanelFeedback.h"

namespace stk::test {
namespace {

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
  // The order matters: each case starts from what the one before left. The farm begins full at
  // 2/2, then holds one worker with nobody free, then is being built with citizens free again.
  std::vector<Case> cases = {
      {"full", [] {}},
      {"no free citizen",
       [&] {
         // Leaves 1 of 2 places taken, so only the empty pool can be the reason for the refusal.
         farm->RemoveCitizen(nullptr);
         citizens->free.clear();
       }},
      {"under construction",
       [&] {
         // A free citizen is put back first, so the refusal has to come from the construction.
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
  // The unfinished tutorial comes first, so the menu is still hidden when the second round starts
  // and its last check shows that Hide brought it back.
  for (bool tutorDone : {false, true}) {
    SaveData::Instance->TutorGameDone.SetValue(tutorDone);
    ui->Show();
    EXPECT_FALSE(FindObject("Menu")->ActiveSelf());
    ui->Hide();
    EXPECT_FALSE(ui->IsShowing());
    EXPECT_TRUE(Find<Button>("Overview/showBtn")->IsInteractable());
    EXPECT_EQ(FindObject("Menu")->ActiveSelf(), tutorDone);
  }
  // Two rounds of one Show and one Hide, each giving a tap and the menu sound: 2 x 2 = 4.
  EXPECT_EQ(haptics->LightTaps(), 4);
  EXPECT_EQ(Sounds("OpenMenu"), 4);
}

}  // namespace
}  // namespace stk::test
