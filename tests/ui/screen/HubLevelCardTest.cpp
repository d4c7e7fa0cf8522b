/*
 * Checks what a level's card in the hub tells the player, from the stored building stages and the
 * count of finished games. A scene with a save object and one card is loaded over a store that is
 * either empty or filled beforehand, and the card's texts and icons are then read back by object
 * name. Values have to be in the store before the card is composed.
 */
#include "ui/screen/HubLevelCard.h"

#include "core/AppTestScene.h"
#include "core/SaveData.h"
#include "platform/ui/Text.h"

namespace stk::test {
namespace {

constexpr const char* kCard = R"([
  { "name": "Save", "components": { "SaveData": {} } },
  { "name": "Card", "components": { "HubLevelCard": {
      "level": 1, "townHall": "townhall", "buildings": ["townhall", "farm", "mine", "sawmill", "smithy"],
      "title": "@Card/Name#Text", "status": "@Card/Status#Text", "hall": "@Card/Hall#Text",
      "built": "@Card/Built#Text", "playLabel": "@Card/Play#Text",
      "doneIcon": "@Card/Done", "openIcon": "@Card/Open" } },
    "children": [
      { "name": "Name", "components": { "Text": {} } }, { "name": "Status", "components": { "Text": {} } },
      { "name": "Hall", "components": { "Text": {} } }, { "name": "Built", "components": { "Text": {} } },
      { "name": "Play", "components": { "Text": {} } }, { "name": "Done" }, { "name": "Open" } ] } ])";

class HubLevelCardTest : public AppTest {
 protected:
  // A failed load is reported with EXPECT because ASSERT can't be used in a function that returns
  // a value; the callers assert on the returned pointer instead.
  HubLevelCard* Open() {
    EXPECT_TRUE(LoadScene(kCard, "Hub"));
    return Find<HubLevelCard>("Card");
  }
  std::string Shown(const char* name) { return Find<Text>(std::string("Card/") + name)->text; }
  bool Active(const char* name) { return FindObject(std::string("Card/") + name)->ActiveSelf(); }
};

TEST_F(HubLevelCardTest, NewSaveShowsAnUnbuiltTownAndPlay) {
  HubLevelCard* card = Open();
  ASSERT_TRUE(card);
  EXPECT_EQ(Shown("Name"), "LEVEL 1");
  EXPECT_EQ(Shown("Status"), "Not finished yet");
  EXPECT_EQ(Shown("Hall"), "Town hall: not built");
  EXPECT_EQ(Shown("Built"), "Buildings built: 0 of 5");
  EXPECT_EQ(Shown("Play"), "PLAY");
  EXPECT_FALSE(Active("Done"));
  EXPECT_TRUE(Active("Open"));
}

// Only this level's keys count; an entry that is not a whole number or is negative is a
// building not built rather than nonsense on the card.
TEST_F(HubLevelCardTest, ReturningSaveShowsWhatItHolds) {
  // Only the town hall and the sawmill count, giving 2 of 5: the farm's entry is text, the mine's
  // is negative and the smithy's belongs to level 2.
  store->SetInt("LevelsPassed", 3);
  store->SetInt("1_townhall_stage", 4);
  store->SetInt("1_sawmill_stage", 1);
  store->SetString("1_farm_stage", "two");
  store->SetInt("1_mine_stage", -2);
  store->SetInt("2_smithy_stage", 5);
  ASSERT_TRUE(Open());
  // The save object is initialised first, so that the refreshed card is composed from the stored
  // count.
  Find<SaveData>("Save")->Init();
  Find<HubLevelCard>("Card")->Refresh();
  EXPECT_EQ(Shown("Status"), "Played to the end 3 times");
  EXPECT_EQ(Shown("Hall"), "Town hall: stage 4");
  EXPECT_EQ(Shown("Built"), "Buildings built: 2 of 5");
  EXPECT_EQ(Shown("Play"), "BACK TO TOWN");
  EXPECT_TRUE(Active("Done"));
  EXPECT_FALSE(Active("Open"));
  // Compose needs no scene, so the singular wording for one finished game is checked directly.
  EXPECT_EQ(HubLevelCard::Compose(1, 1, 1, 1, 8).status, "Played to the end once");
}

}  // namespace
}  // namespace stk::test
