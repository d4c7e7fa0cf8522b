/*
 * Checks the wall panel in a loaded scene: it opens on a damaged wall section, prices the repair,
 * and takes the whole price or nothing. The fixture builds on the defence level, adds the panel
 * and a sound player, and leaves the panel showing one section whose health the test chose. The
 * tests then press the repair button and compare wood, health, button state, sounds and haptics
 * before and after.
 */
#include "ui/WallUI.h"

#include "core/MainScript.h"
#include "defence/DefenceLevel.h"
#include "economy/Economic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/AudioController.h"
#include "ui/AudioData.h"
#include "ui/PanelFeedback.h"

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
  // The audio objects are handed to MainScript and the counters cleared before Show, so feedback
  // given while opening would be counted together with that of the later presses.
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
  Currency& Wood() { return *MainScript::Instance->Economic->Get(CurrencyType::Wood); }
  std::string Cost() { return Find<Text>("WallPanel/Cost")->text; }
  bool ButtonOn() { return Find<Button>("WallPanel/button")->IsInteractable(); }
  int Sounds(const std::string& clip) {
    // A clip that has not been played has no entry in the map and counts as 0.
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

  // One short of the price of 100 - 40 = 60: a part payment would show up as changed wood or
  // health.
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
  // A missing key reads as -1 here, so the repaired health must really have reached the store.
  EXPECT_EQ(store->GetFloat("wall_1_0_hp").value_or(-1), 100.0f);
  EXPECT_EQ(Cost(), Wood().GetString(0));
  EXPECT_FALSE(ButtonOn());
  EXPECT_EQ(Sounds("ButtonClick"), 1);
  EXPECT_EQ(haptics->LightTaps(), 1);
}

TEST_F(WallUITest, NothingToRepairCostsNothingAndAPressChangesNothing) {
  OpenOn(100);
  Wood().SetValue(500);
  // Full, and above the maximum (a section stored before its building lost a level).
  for (float health : {100.0f, 130.0f}) {
    // At 130 the missing health would be -30; the price must stay 0 and the press must not pull
    // the section down to 100.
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

TEST_F(WallUITest, HidingForgetsTheWall) {
  OpenOn(40);
  ui->Hide();
  EXPECT_FALSE(ui->IsOpen());
  EXPECT_EQ(ui->CurrentWall(), nullptr);
}

}  // namespace
}  // namespace stk::test
