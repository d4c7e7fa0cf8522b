#include "ui/screen/WallUI.h"

#include "audio/AudioController.h"
#include "audio/AudioData.h"
#include "core/MainScript.h"
#include "defence/DefenceLevel.h"
#include "economy/Economic.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/PanelFeedback.h"
#include "ui/world/WallHealthAllertUI.h"
#include "ui/world/WallsAllersManager.h"

namespace stk::test {
namespace {

// The wall panel (repairs in Wood, one per point) beside the defence level, and a sound
// player with the panels' clips.
constexpr const char* kWallPanel = R"([
  { "name": "WallPanel", "components": { "WallUI": {
      "currencyType": "Wood", "button": "@WallPanel/button#Button", "costText": "@WallPanel/Cost#Text" } },
    "children": [ { "name": "button", "components": { "Button": {} } },
                  { "name": "Cost", "components": { "Text": {} } } ] },
  { "name": "Audio", "components": { "AudioData": { "Sounds": {
      "ButtonClick": "button_click", "FailInteraction": "fail_interaction" } } },
    "children": [ { "name": "Player", "components": { "AudioSource": {}, "AudioController": {} } } ] } ])";

class WallUITest : public DefenceLevelTest {
 protected:
  void OpenOn(float health) {
    Open(0);
    RaiseWalls(1);  // sections of 100
    ASSERT_TRUE(LoadScene(kWallPanel, "Panels"));
    MainScript::Instance->AudioData = Find<AudioData>("Audio");
    MainScript::Instance->SoundsController = Find<AudioController>("Audio/Player");
    PanelFeedback::ResetSoundsPlayed();
    haptics->ResetCounts();
    ui = Find<WallUI>("WallPanel");
    ui->Init();
    wall = Section(0);
    wall->Health.SetValue(health);
    ui->Show(wall);
  }
  Currency& Wood() { return *Economic::Of(MainScript::Instance)->Get(CurrencyType::Wood); }
  std::string Cost() { return Find<Text>("WallPanel/Cost")->text; }
  bool ButtonOn() { return Find<Button>("WallPanel/button")->IsInteractable(); }
  int Sounds(const std::string& clip) {
    auto it = PanelFeedback::SoundsPlayed().find(clip);
    return it == PanelFeedback::SoundsPlayed().end() ? 0 : it->second;
  }

  WallUI* ui = nullptr;
  Wall* wall = nullptr;
};

TEST_F(WallUITest, RepairIsAllOrNothingAtThePriceOfTheMissingHealth) {
  OpenOn(40);
  EXPECT_TRUE(ui->IsOpen());
  EXPECT_EQ(ui->CurrentWall(), wall);
  EXPECT_EQ(Cost(), Wood().GetString(60));
  EXPECT_TRUE(ButtonOn());

  Wood().SetValue(59);
  ui->ClickAddHealth();
  EXPECT_EQ(Wood().Value(), 59);
  EXPECT_EQ(wall->Health.Value(), 40);
  EXPECT_EQ(haptics->Warnings(), 1);
  EXPECT_EQ(Sounds("FailInteraction"), 1);

  Wood().SetValue(60);
  ui->ClickAddHealth();
  EXPECT_EQ(Wood().Value(), 0);
  EXPECT_EQ(wall->Health.Value(), 100);
  EXPECT_EQ(store->GetFloat("wall_1_0_hp").value_or(-1), 100.0f);
  EXPECT_EQ(Cost(), Wood().GetString(0));
  EXPECT_FALSE(ButtonOn());
  EXPECT_EQ(Sounds("ButtonClick"), 1);
  EXPECT_EQ(haptics->LightTaps(), 1);
}

// A section whose missing health has a fraction: the price reads as the least whole
// balance that pays it, and the repair charges the fraction itself.
TEST_F(WallUITest, FractionalRepairReadsWholeAndChargesItsFraction) {
  OpenOn(40.25f);  // 59.75 missing
  EXPECT_EQ(Cost(), Wood().GetString(60));
  Wood().SetValue(59.5f);  // reads 59: short of 60, and short of 59.75 too
  ui->ClickAddHealth();
  EXPECT_EQ(wall->Health.Value(), 40.25f);
  Wood().SetValue(100);
  ui->ClickAddHealth();
  EXPECT_EQ(wall->Health.Value(), 100);
  EXPECT_FLOAT_EQ(Wood().Value(), 40.25f);
  EXPECT_EQ(Cost(), Wood().GetString(0));
}

TEST_F(WallUITest, NothingToRepairCostsNothingAndAPressChangesNothing) {
  OpenOn(100);
  Wood().SetValue(500);
  // Full, and above the maximum (a section stored before its building lost a level).
  for (float health : {100.0f, 130.0f}) {
    wall->Health.SetValue(health);
    ui->Show(wall);
    EXPECT_EQ(Cost(), Wood().GetString(0)) << health;
    EXPECT_FALSE(ButtonOn()) << health;
    int warnings = haptics->Warnings();
    ui->ClickAddHealth();
    EXPECT_EQ(wall->Health.Value(), health);
    EXPECT_EQ(Wood().Value(), 500) << health;
    EXPECT_EQ(haptics->Warnings(), warnings + 1) << health;
  }
}

// The level's screen holds the wall panel: a hit on the section it shows refreshes it at
// once, a hit elsewhere leaves it alone.
TEST_F(WallUITest, OpenPanelIsRefreshedByAHitOnItsSection) {
  OpenOn(100);
  auto* screen = scene_->CreateObject("Screen")->AddComponent<GameUI>();
  screen->WallUI = FindObject("WallPanel");
  game->GameUI = screen;
  ASSERT_EQ(Cost(), Wood().GetString(0));
  wall->TakeDamage(30);
  EXPECT_EQ(Cost(), Wood().GetString(30));
  Section(1)->TakeDamage(50);
  EXPECT_EQ(Cost(), Wood().GetString(30));
  game->GameUI = nullptr;
}

// The wall building's view camera is put in front of the section the panel opens on, and
// goes back to where the level placed it when the panel hides.
TEST_F(WallUITest, ViewCameraIsPlacedOnTheSectionAndResetOnHide) {
  OpenOn(40);
  SceneObject* view = scene_->CreateObject("WallView");
  view->GetTransform().SetPosition({1, 30, 2});
  walls->Building->viewCamera = view->AddComponent<Camera>();
  walls->Start();  // the start position is taken where the level file puts the camera
  auto* screen = scene_->CreateObject("Screen")->AddComponent<GameUI>();
  screen->WallUI = FindObject("WallPanel");
  game->GameUI = screen;
  game->ClickOnWall(Section(1));
  EXPECT_EQ(view->GetTransform().Position(), Section(1)->CameraPos());
  EXPECT_EQ(ui->CurrentWall(), Section(1));
  ui->Hide();
  EXPECT_EQ(view->GetTransform().Position(), glm::vec3(1, 30, 2));
  game->GameUI = nullptr;
}

// The alert markers come from a pool of two: a third broken section makes one more copy,
// and a repaired section's marker is reused by the next break instead of a new copy.
TEST_F(WallUITest, AlertPoolGrowsPastItsCapacityAndReusesReturnedCopies) {
  Open(0);
  RaiseWalls(1);
  ASSERT_TRUE(LoadScene(R"({ "objects": [ { "name": "Alerts", "components": {
      "WallsAllersManager": { "allertTemplate": "@Marker#WallHealthAllertUI", "capacity": 1 } } } ],
    "templates": [ { "name": "Marker", "components": { "WallHealthAllertUI": {} } } ] })",
                        "Alerts"));
  Pool<WallHealthAllertUI>* pool = WallsAllersManager::Instance->AllertPool();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->totalCount, 1);
  Section(0)->TakeDamage(1000);
  Section(1)->TakeDamage(1000);
  EXPECT_EQ(pool->totalCount, 2);
  EXPECT_EQ(pool->TakenCount(), 2);
  EXPECT_TRUE(Section(0)->HasAllert() && Section(1)->HasAllert());
  Section(0)->AddHealth(50);  // repaired: its marker goes back
  EXPECT_FALSE(Section(0)->HasAllert());
  EXPECT_EQ(pool->FreeCount(), 1);
  Section(0)->TakeDamage(1000);
  EXPECT_TRUE(Section(0)->HasAllert());
  EXPECT_EQ(pool->totalCount, 2);  // the returned copy, not a new one
  EXPECT_EQ(pool->FreeCount(), 0);
}

TEST_F(WallUITest, HidingForgetsTheWall) {
  OpenOn(40);
  ui->Hide();
  EXPECT_FALSE(ui->IsOpen());
  EXPECT_EQ(ui->CurrentWall(), nullptr);
}

}  // namespace
}  // namespace stk::test
