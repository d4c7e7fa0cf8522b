#include "ui/screen/TownFallenUI.h"

#include "level/LevelTestScene.h"

namespace stk::test {
namespace {

class TownFallenUITest : public LevelTest {
 protected:
  void LoadFallen() {
    LoadLevel(
        R"(, { "name": "Fallen", "components": { "TownFallenUI": { "panel": "@Fallen/Panel" } },
                     "children": [ { "name": "Panel" } ] })");
    fallen = Find<TownFallenUI>("Fallen");
  }
  TownFallenUI* fallen = nullptr;
};

TEST_F(TownFallenUITest, MessageShowsWhenTheTownEmptiesAndHidesOnItsButton) {
  LoadFallen();
  EXPECT_FALSE(fallen->IsShown());  // hidden from the start, shown in the scene or not
  Frames(1);
  game->OnAllCitizensDied.Invoke();
  EXPECT_TRUE(fallen->IsShown());
  fallen->Hide();
  EXPECT_FALSE(fallen->IsShown());
  // A level opened again listens afresh, and only once.
  Engine::Get().Scenes().UnloadScene(scene_);
  Frames(1);
  LoadFallen();
  Frames(1);
  EXPECT_EQ(game->OnAllCitizensDied.ListenerCount(), 1u);
  game->OnAllCitizensDied.Invoke();
  EXPECT_TRUE(fallen->IsShown());
}

}  // namespace
}  // namespace stk::test
