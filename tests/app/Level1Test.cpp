// The shipped first town, loaded whole: a new player can walk the tutorial's purchases.

#include "buildings/Building.h"
#include "buildings/ICitizenManager.h"
#include "buildings/IWorker.h"
#include "core/AppTestScene.h"
#include "economy/Economic.h"
#include "gameloop/GameScript.h"
#include "platform/core/Time.h"
#include "tasks/TaskStep.h"
#include "ui/screen/TaskLine.h"

namespace stk::test {
namespace {

class Level1Test : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(LoadScene(kMainObjects, "Main"));
    ASSERT_TRUE(LoadSceneFile(std::string(STOCKADE_SOURCE_DIR) + "/data/scenes/Level_1.json"));
    game = GameScript::Instance;
    ASSERT_NE(game, nullptr);
    economic = Find<Economic>("Main");
  }
  Building* B(const std::string& name) { return Find<Building>(name); }
  float Balance(CurrencyType t) { return economic->Get(t)->Value(); }
  // Waits (game time) until the condition holds, at most `seconds`.
  bool RunUntil(double seconds, const std::function<bool()>& done) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
    return done();
  }

  GameScript* game = nullptr;
  Economic* economic = nullptr;
};

TEST_F(Level1Test, TownHasEightBuildingsOverThreeCurrenciesAndOnlyTheFarmShowsAtFirst) {
  Frames(1);
  ASSERT_EQ(game->Buildings.size(), 8u);
  bool uses[3] = {};
  for (Building* b : game->Buildings) {
    uses[static_cast<int>(b->incomeCurrencyType)] = true;
    EXPECT_GE(b->Stages.size(), 4u) << b->slsName;
    EXPECT_EQ(b->Object()->ActiveSelf(), b->slsName == "farm") << b->slsName;
  }
  EXPECT_TRUE(uses[0] && uses[1] && uses[2]);
  for (const LogLine& l : Log::Captured()) {
    // Only the level's own faults count; the test's application scene has no sound players.
    if (l.level == LogLevel::Error && l.context.rfind("Main", 0) != 0) ADD_FAILURE() << l.text;
  }
}

// The task list offers only buildings that are on the map: a task whose building is still
// locked waits until the building shows.
TEST_F(Level1Test, NewTownOffersTasksOnlyForBuildingsOnTheMap) {
  Frames(5);
  int offered = 0;
  for (SceneObject* root : game->Object()->GetScene()->Roots()) {
    for (TaskLine* line : root->GetComponentsInChildren<TaskLine>(true)) {
      if (!line->Object()->ActiveSelf() || !line->TaskStep()) continue;
      ++offered;
      Building* b = line->TaskStep()->Building;
      EXPECT_TRUE(b->Object()->ActiveInHierarchy()) << b->TitleName() << " is offered while locked";
    }
  }
  EXPECT_GE(offered, 1);
}

TEST_F(Level1Test, NewPlayerCanBuyTheTutorialsFourBuildingsInOrder) {
  Frames(1);
  // Nobody presses the tutorial's prompts here, so its pauses would freeze the builds.
  if (SceneObject* tutor = FindObject("Tutor")) tutor->SetActive(false);
  Time::SetTimeScale(1);
  RunUntil(10, [&] { return game->IsPlaying; });
  Building* farm = B("Farm");
  ASSERT_TRUE(farm->TryStageUp());
  ASSERT_TRUE(RunUntil(10, [&] { return farm->Stage.Value() == 1; }));
  ASSERT_TRUE(farm->CurrentStage()->Upgrades[0].TryUpgrade());

  Building* sawmill = B("Sawmill");
  ASSERT_TRUE(RunUntil(1, [&] { return sawmill->Object()->ActiveSelf(); }));
  ASSERT_TRUE(sawmill->TryStageUp());
  ASSERT_TRUE(RunUntil(15, [&] { return sawmill->Stage.Value() == 1; }));
  ICitizenManager* citizens = game->Citizens();
  ASSERT_TRUE(RunUntil(30, [&] { return !citizens->FreeWorkers().empty(); }));
  ASSERT_TRUE(sawmill->TryAddCitizen(nullptr));

  // The third purchase comes with no income in between.
  Building* mine = B("Mine");
  ASSERT_TRUE(mine->Object()->ActiveSelf());
  ASSERT_TRUE(mine->TryStageUp());
  ASSERT_TRUE(RunUntil(40, [&] { return mine->Stage.Value() == 1; }));

  // The fourth is within reach of what the town has by then.
  Building* bakery = B("Bakery");
  ASSERT_TRUE(RunUntil(1, [&] { return bakery->Object()->ActiveSelf(); }));
  ASSERT_TRUE(bakery->TryStageUp());
  ASSERT_TRUE(RunUntil(15, [&] { return bakery->Stage.Value() == 1; }));
  EXPECT_GT(bakery->MaxCitizens(), 0);
}

// A citizen hired on its way to the table keeps the errand and comes to work after the
// meal. Taken off the walk, it stayed marked busy (no meal, no bed, no income) until the
// next wave sent everyone to defend.
TEST_F(Level1Test, CitizenHiredOnTheWayToAMealEatsFirstThenWorks) {
  Frames(1);
  if (SceneObject* tutor = FindObject("Tutor")) tutor->SetActive(false);
  Time::SetTimeScale(1);
  RunUntil(10, [&] { return game->IsPlaying; });
  Building* farm = B("Farm");
  ASSERT_TRUE(farm->TryStageUp());
  ASSERT_TRUE(RunUntil(10, [&] { return farm->Stage.Value() == 1; }));
  ICitizenManager* citizens = game->Citizens();
  ASSERT_TRUE(RunUntil(30, [&] { return !citizens->FreeWorkers().empty(); }));
  IWorker* c = citizens->FreeWorkers().front();
  game->GoEatAll();
  Frames(1);
  ASSERT_TRUE(c->IsBusy());
  ASSERT_EQ(farm->TryAddCitizen(c), c);
  ASSERT_TRUE(RunUntil(60, [&] { return !c->IsBusy(); })) << "the hired citizen stays busy";
  EXPECT_EQ(c->GetCurrentBuilding(), farm);
}

}  // namespace
}  // namespace stk::test
