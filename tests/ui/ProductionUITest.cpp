/*
 * Checks that the production view shows a building's progress. The scene ties two slots to the
 * farm, one per stage, and each slot to a line with open and closed objects. The test sets the
 * farm's stage while the view is closed, shows it, then reads the locks, image colour and line
 * objects back from the scene.
 */
#include "ui/ProductionUI.h"

#include "buildings/Building.h"
#include "buildings/LevelTestScene.h"
#include "platform/ui/Image.h"
#include "ui/ChainSlot.h"
#include "ui/LineUI.h"

namespace stk::test {
namespace {

// Nodes for the farm's stages 1 and 2, a line from 1 to 2 and one leaving 2, and an empty
// entry in the node list.
constexpr const char* kChain = R"(,
  { "name": "Chain", "components": { "ProductionUI": {
      "ChainSlots": ["@Chain/S1#ChainSlot", null, "@Chain/S2#ChainSlot"] } },
    "children": [
      { "name": "S1", "components": { "Image": {}, "ChainSlot": { "image": "@Chain/S1#Image",
          "lockObj": "@Chain/S1/Lock", "Building": "@Farm#Building", "Stage": 1,
          "Lines": ["@Chain/L12#LineUI"] } }, "children": [ { "name": "Lock" } ] },
      { "name": "S2", "components": { "Image": {}, "ChainSlot": { "image": "@Chain/S2#Image",
          "lockObj": "@Chain/S2/Lock", "Building": "@Farm#Building", "Stage": 2,
          "Lines": ["@Chain/L2x#LineUI"] } }, "children": [ { "name": "Lock" } ] },
      { "name": "L12", "components": { "LineUI": { "openObjects": ["@Chain/L12/Open"],
          "closeObjects": ["@Chain/L12/Closed"] } }, "children": [ { "name": "Open" }, { "name": "Closed" } ] },
      { "name": "L2x", "components": { "LineUI": { "openObjects": ["@Chain/L2x/Open"],
          "closeObjects": ["@Chain/L2x/Closed"] } }, "children": [ { "name": "Open" }, { "name": "Closed" } ] } ] }
)";

class ProductionUITest : public LevelTest {};

TEST_F(ProductionUITest, ReachedStagesAreOpenAndTheRestLockedWithClosedLines) {
  struct Case {
    int farmStage;
    // Expected lock state of each slot; the line and colour checks are derived from these two
    // flags.
    bool s1Locked, s2Locked;
  };
  LoadLevel(kChain);
  auto* view = Find<ProductionUI>("Chain");
  view->Init();
  EXPECT_FALSE(view->IsOpen());
  // At stage 1, for example, S1 is open and S2 locked, so L12 shows its open object and L2x its
  // closed one. The stages only rise, so unlocking is covered but not locking again.
  for (Case c : {Case{0, true, true}, Case{1, false, true}, Case{2, false, false}}) {
    farm->Stage.SetValue(c.farmStage);
    view->Show();
    EXPECT_TRUE(view->IsOpen());
    EXPECT_EQ(FindObject("Chain/S1/Lock")->ActiveSelf(), c.s1Locked) << c.farmStage;
    EXPECT_EQ(FindObject("Chain/S2/Lock")->ActiveSelf(), c.s2Locked) << c.farmStage;
    // A locked slot's image is blacked out, an open one has full colour; red stands in for the
    // other channels.
    EXPECT_EQ(Find<Image>("Chain/S2")->color.r, c.s2Locked ? 0.0f : 1.0f);
    // A line follows the slot that lists it, here S1, not the slot it leads to.
    EXPECT_EQ(FindObject("Chain/L12/Open")->ActiveSelf(), !c.s1Locked);
    EXPECT_EQ(FindObject("Chain/L2x/Closed")->ActiveSelf(), c.s2Locked);
    view->Hide();
    EXPECT_FALSE(view->IsOpen());
  }
}

}  // namespace
}  // namespace stk::test
