#include "buildings/Building.h"

#include "level/LevelTestScene.h"
#include "platform/core/Time.h"
#include "platform/media/Animation.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace stk::test {
namespace {

class BuildingTest : public LevelTest {};

TEST_F(BuildingTest, CreationKeysEveryFieldAndHidesUnbuiltBuildingsWhoseRequirementsFail) {
  LoadLevel();
  Frames(1);
  for (const char* key : {"1_farm_stage", "1_farm_time", "1_farm_citizens", "1_farm_upgrade_1_0",
                          "1_farm_upgrade_2_0", "1_mill_stage"}) {
    EXPECT_TRUE(store->HasKey(key)) << key;
  }
  EXPECT_EQ(store->GetString("1_farm_time"), "01/01/0001-00:00:00");
  ASSERT_EQ(game->Buildings.size(), 2u);
  EXPECT_EQ(game->Buildings[0], farm);
  EXPECT_TRUE(farm->Object()->ActiveSelf());
  EXPECT_FALSE(mill->Object()->ActiveSelf());
  // Idle at stage 0: its own look shown, construction props and timer hidden.
  EXPECT_TRUE(Active("Farm/Lot"));
  EXPECT_FALSE(Active("Farm/Hut"));
  EXPECT_FALSE(Active("Farm/Scaffold"));
  EXPECT_FALSE(Active("Farm/Plate/Timer"));
  EXPECT_EQ(Find<Text>("Farm/Plate/Level")->text, "LVL 0");
}

TEST_F(BuildingTest, StageUpRaisesStoresThenTellsWallsCitizensPanelAndShowsUnlockedBuildings) {
  LoadLevel(R"(, { "name": "WallsProbe" })");
  farm->Object()->AddComponent<FakeWalls>();
  C(CurrencyType::Wood).SetValue(40);
  Frames(1);
  panel->Show(farm);
  Journal().clear();
  farm->Stages[1].OnStageUp.AddListener(
      [&] { Journal().push_back("stage event at " + std::to_string(farm->Stage.Value())); });

  const int flushesBefore = analytics->FlushCount();
  ASSERT_TRUE(farm->TryStageUp());
  EXPECT_EQ(C(CurrencyType::Wood).Value(), 10.0f);
  EXPECT_TRUE(farm->IsUpgrading());
  EXPECT_EQ(store->GetString("1_farm_time"), "01/01/2026-00:00:15");
  EXPECT_TRUE(Active("Farm/Scaffold"));
  EXPECT_TRUE(Active("Farm/Build1"));
  EXPECT_FALSE(Active("Farm/Lot"));
  EXPECT_EQ(Find<Text>("Farm/Plate/Timer")->text, "15s");
  EXPECT_FALSE(farm->TryStageUp());  // one construction at a time

  // Each counted second ends on the first frame that reaches it, so 15 s take a little longer.
  RunSeconds(14.5);
  EXPECT_EQ(farm->Stage.Value(), 0);
  RunSeconds(1.5);
  EXPECT_EQ(farm->Stage.Value(), 1);
  EXPECT_EQ(store->GetInt("1_farm_stage"), 1);
  EXPECT_EQ(store->GetString("1_farm_time"), "01/01/0001-00:00:00");
  // The panel is open, so the unlocked mill shows without its plate.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"stage event at 1", "walls", "slots", "panel",
                                                 "shown Mill"}));
  EXPECT_TRUE(mill->Object()->ActiveSelf());
  EXPECT_FALSE(Active("Farm/Scaffold"));
  EXPECT_FALSE(Active("Farm/Plate/Timer"));
  EXPECT_TRUE(Active("Farm/Hut"));
  EXPECT_TRUE(Active("Farm/Field0"));
  EXPECT_FALSE(Active("Farm/Field1"));
  EXPECT_EQ(Find<Text>("Farm/Plate/Level")->text, "LVL 1");
  EXPECT_EQ(analytics->FlushCount(), flushesBefore + 1);  // the new stage is reported once
}

TEST_F(BuildingTest, BuiltLookWaitsForTheLongestEndAnimation) {
  LoadLevel(R"(, { "name": "Anims", "children": [
      { "name": "A", "components": { "Animation": { "clip": { "length": 1.5 } } } },
      { "name": "B", "components": { "Animation": { "clip": { "length": 2 } } } } ] })");
  farm->Stages[1].onEndUpgradingAnims = {Find<Animation>("Anims/A"), Find<Animation>("Anims/B")};
  farm->Stages[1].StageUpTime = 1;
  C(CurrencyType::Wood).SetValue(30);
  Frames(1);
  ASSERT_TRUE(farm->TryStageUp());
  RunSeconds(1.1);
  ASSERT_EQ(farm->Stage.Value(), 1);
  EXPECT_TRUE(Active("Anims/A"));
  EXPECT_TRUE(Active("Anims/B"));
  EXPECT_FALSE(Active("Farm/Hut"));
  RunSeconds(1.8);
  EXPECT_FALSE(Active("Farm/Hut"));
  RunSeconds(0.3);
  EXPECT_TRUE(Active("Farm/Hut"));
  EXPECT_TRUE(Active("Farm/Field0"));
  EXPECT_FALSE(Active("Anims/A"));
}

// A stage finished while the tutorial holds the game's time (scale 0) still ends its
// flourish and shows the new looks, its puff played out: neither freezes over the building.
TEST_F(BuildingTest, BuiltFlourishEndsWhileTheGamesTimeStandsStill) {
  LoadLevel(R"(, { "name": "Anims", "children": [
      { "name": "A", "components": { "Animation": { "clip": { "length": 1 } } } } ] },
    { "name": "Puff", "components": { "ParticleEffect": { "burstCount": 5, "lifetime": 0.5,
        "unscaledTime": true } } })");
  farm->Stages[1].onEndUpgradingAnims = {Find<Animation>("Anims/A")};
  farm->Stages[1].puffParticle = Find<ParticleEffect>("Puff");
  farm->Stages[1].StageUpTime = 1;
  C(CurrencyType::Wood).SetValue(30);
  Frames(1);
  ASSERT_TRUE(farm->TryStageUp());
  RunSeconds(1.05);
  ASSERT_EQ(farm->Stage.Value(), 1);
  ASSERT_TRUE(Active("Anims/A"));
  Time::SetTimeScale(0);
  RunSeconds(1.1);
  EXPECT_FALSE(Active("Anims/A"));
  EXPECT_TRUE(Active("Farm/Hut"));
  EXPECT_FALSE(Find<ParticleEffect>("Puff")->IsPlaying());
  Time::SetTimeScale(1);
}

TEST_F(BuildingTest, TryStageUpRefusesWithoutMoneyOrStagesAndChangesNothing) {
  LoadLevel();
  Frames(1);
  C(CurrencyType::Wood).SetValue(29.5f);
  EXPECT_FALSE(farm->TryStageUp());
  EXPECT_EQ(haptics->Warnings(), 1);
  EXPECT_FALSE(farm->IsUpgrading());
  EXPECT_EQ(C(CurrencyType::Wood).Value(), 29.5f);
  farm->Stage.SetValue(2);
  C(CurrencyType::Wood).SetValue(1000);
  EXPECT_FALSE(farm->TryStageUp());
  EXPECT_EQ(farm->LeftStages(), 0);
}

// A building still locked is not on the map: it is not opened and not bought, so no
// construction is ever left waiting on a building whose countdown cannot run.
TEST_F(BuildingTest, LockedBuildingIsNeitherOpenedNorBought) {
  LoadLevel();
  Frames(1);
  ASSERT_FALSE(mill->Object()->ActiveInHierarchy());
  game->ClickOnBuilding(mill);
  EXPECT_EQ(panel->shown, nullptr);
  EXPECT_FALSE(mill->TryStageUp());
  EXPECT_FALSE(mill->IsUpgrading());
  EXPECT_EQ(store->GetString("1_mill_time"), "01/01/0001-00:00:00");
}

// A construction counts down only on the map: one stored for a locked building (by an older
// game) shows the building and finishes, and one whose building was switched off and on
// again goes on from its stored end time.
TEST_F(BuildingTest, ConstructionAlwaysCountsDownOnTheMap) {
  store->SetString("1_mill_time", Now().AddSeconds(3).ToString("MM/dd/yyyy-HH:mm:ss"));
  LoadLevel();
  C(CurrencyType::Wood).SetValue(30);
  Frames(1);
  EXPECT_TRUE(mill->Object()->ActiveInHierarchy());
  ASSERT_TRUE(farm->TryStageUp());
  farm->Object()->SetActive(false);
  Frames(1);
  farm->Object()->SetActive(true);
  RunSeconds(17);
  EXPECT_EQ(mill->Stage.Value(), 1);
  EXPECT_FALSE(mill->IsUpgrading());
  EXPECT_EQ(farm->Stage.Value(), 1);
  EXPECT_FALSE(farm->IsUpgrading());
}

// A construction left running: the stored end time decides what the next start does.
class BuildingRestartTest : public LevelTest,
                            public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BuildingRestartTest, StoredConstructionResumesFromItsEndTime) {
  auto [secondsLeft, expectStageAfterFirstFrame] = GetParam();
  store->SetString("1_farm_time", Now().AddSeconds(secondsLeft).ToString("MM/dd/yyyy-HH:mm:ss"));
  LoadLevel();
  Frames(1);
  EXPECT_EQ(farm->Stage.Value(), expectStageAfterFirstFrame);
  if (secondsLeft > 0) {
    EXPECT_TRUE(farm->IsUpgrading());
    // The fraction of the first second left is dropped.
    RunSeconds(secondsLeft - 1.5);
    EXPECT_EQ(farm->Stage.Value(), 0);
    RunSeconds(2);
    EXPECT_EQ(farm->Stage.Value(), 1);
  }
  EXPECT_EQ(store->GetString("1_farm_time"), "01/01/0001-00:00:00");
  EXPECT_FALSE(farm->IsUpgrading());
}

INSTANTIATE_TEST_SUITE_P(EndPassedOrNot, BuildingRestartTest,
                         ::testing::Values(std::pair{-60, 1}, std::pair{5, 0}));

TEST_F(BuildingTest, CountdownRunsOnGameTimeAndStopsWhileTimeIsFrozen) {
  LoadLevel();
  C(CurrencyType::Wood).SetValue(30);
  Frames(1);
  ASSERT_TRUE(farm->TryStageUp());
  Time::SetTimeScale(0);
  RunSeconds(30);
  EXPECT_EQ(farm->Stage.Value(), 0);
  Time::SetTimeScale(1);
  RunSeconds(16);
  EXPECT_EQ(farm->Stage.Value(), 1);
}

TEST_F(BuildingTest, PurchaseMarkerFollowsAffordabilityEveryTwoSecondsUntilBought) {
  LoadLevel();
  Frames(1);
  EXPECT_FALSE(Active("Farm/CanBuy"));
  C(CurrencyType::Wood).SetValue(30);
  RunSeconds(1.0);
  EXPECT_FALSE(Active("Farm/CanBuy"));  // checked every 2 s
  RunSeconds(1.1);
  EXPECT_TRUE(Active("Farm/CanBuy"));
  ASSERT_TRUE(farm->TryStageUp());
  RunSeconds(4);
  // The routine has ended: the marker keeps its last state.
  EXPECT_TRUE(Active("Farm/CanBuy"));
}

TEST_F(BuildingTest, ReadinessMarkerNeedsEveryUpgradeOfTheCurrentStageMaxed) {
  store->SetInt("1_farm_stage", 1);
  LoadLevel();
  Frames(2);
  EXPECT_FALSE(Active("Farm/Plate/Done"));
  C(CurrencyType::Food).SetValue(5);
  ASSERT_TRUE(farm->Stages[1].Upgrades[0].TryUpgrade());
  RunSeconds(1.1);
  EXPECT_TRUE(Active("Farm/Plate/Done"));
  farm->Stage.SetValue(2);  // the last stage: nothing left to raise
  RunSeconds(1.1);
  EXPECT_FALSE(Active("Farm/Plate/Done"));
}

TEST_F(BuildingTest, WorkersAreCountedByTryAddAndReleasedByStageUp) {
  store->SetInt("1_farm_stage", 1);
  LoadLevel();
  Frames(2);
  ASSERT_TRUE(farm->TryAddCitizen(nullptr));
  ASSERT_TRUE(farm->TryAddCitizen(nullptr));
  EXPECT_EQ(farm->CitizensCount.Value(), 2);
  EXPECT_EQ(citizens->free.size(), 1u);
  EXPECT_EQ(Worker(0)->building, farm);
  EXPECT_EQ(Worker(0)->movedTo, Find<FakePoint>("Farm/Entry"));

  C(CurrencyType::Wood).SetValue(50);
  ASSERT_TRUE(farm->TryStageUp());
  EXPECT_EQ(farm->CitizensCount.Value(), 0);
  EXPECT_TRUE(farm->Citizens.empty());
  EXPECT_EQ(citizens->free.size(), 3u);
  EXPECT_EQ(Worker(0)->building, nullptr);
  EXPECT_EQ(Worker(0)->freeWalks, 1);
}

TEST_F(BuildingTest, RemovingWithoutWorkersOrADyingWorkerNeverCountsTwice) {
  store->SetInt("1_farm_stage", 1);
  LoadLevel();
  Frames(2);
  EXPECT_EQ(farm->RemoveCitizen(nullptr), nullptr);
  EXPECT_EQ(farm->CitizensCount.Value(), 0);

  farm->TryAddCitizen(nullptr);
  farm->TryAddCitizen(nullptr);
  FakeWorker* dying = Worker(0);
  dying->health = 0;
  EXPECT_EQ(farm->RemoveCitizen(dying), dying);
  EXPECT_EQ(farm->CitizensCount.Value(), 1);
  EXPECT_EQ(farm->Citizens.size(), 1u);
  // The dead are not handed out again.
  EXPECT_EQ(std::count(citizens->free.begin(), citizens->free.end(), dying), 0);
  EXPECT_EQ(farm->RemoveCitizen(nullptr), Worker(1));
  EXPECT_EQ(farm->RemoveCitizen(nullptr), nullptr);
  EXPECT_EQ(farm->CitizensCount.Value(), 0);
}

TEST_F(BuildingTest, StoredWorkersComeBackWithoutBeingCountedAgain) {
  store->SetInt("1_farm_stage", 1);
  store->SetInt("1_farm_upgrade_1_0", 1);  // three slots
  store->SetInt("1_farm_citizens", 3);
  LoadLevel();
  Frames(1);
  EXPECT_TRUE(farm->Citizens.empty());  // one frame later
  Frames(1);
  ASSERT_EQ(farm->Citizens.size(), 3u);
  EXPECT_EQ(farm->CitizensCount.Value(), 3);
  FakeWorker* w = Worker(0);
  EXPECT_EQ(w->warpedTo, FindObject("Farm/Work0")->GetTransform().Position());
  EXPECT_EQ(w->movedTo, Find<FakePoint>("Farm/Work1"));
  for (const LogLine& l : Log::Captured()) {
    EXPECT_EQ(l.text.find("[!!!] Farm index"), std::string::npos) << l.text;
  }
}

TEST_F(BuildingTest, RestoreSkipsWorkersWithoutCitizenOrPlaceAndLogsThem) {
  store->SetInt("1_farm_stage", 2);     // four slots
  store->SetInt("1_farm_citizens", 4);  // one more than the town has
  LoadLevel();
  Frames(2);
  EXPECT_EQ(farm->Citizens.size(), 3u);
  EXPECT_TRUE(Log::Contains("no free citizen [!!!] Farm index 3"));
  EXPECT_EQ(farm->CitizensCount.Value(), 4);  // the restore never changes the stored count

  // No active point after the entry: the worker cannot be placed and stays free.
  FindObject("Farm/Work0")->SetActive(false);
  FindObject("Farm/Work1")->SetActive(false);
  Engine::Reset();
  SetUp();
  store->SetInt("1_farm_stage", 1);
  store->SetInt("1_farm_citizens", 1);
  store->SetInt("dummy", 0);
  LoadLevel();
  FindObject("Farm/Work0")->SetActive(false);
  FindObject("Farm/Work1")->SetActive(false);
  Frames(2);
  EXPECT_TRUE(Log::Contains("point == null [!!!] Farm index 0 | C0"));
  EXPECT_TRUE(farm->Citizens.empty());
  EXPECT_EQ(farm->CitizensCount.Value(), 1);
  EXPECT_EQ(Worker(0)->freeWalks, 1);
  EXPECT_EQ(Worker(0)->building, nullptr);
}

TEST_F(BuildingTest, WorkVisitPaysTheStageIncomeUnlessTheWorkerIsBusy) {
  store->SetInt("1_farm_stage", 1);
  LoadLevel();
  Frames(2);
  farm->TryAddCitizen(nullptr);
  farm->ApplyIncomeFrom(Worker(0));
  EXPECT_FLOAT_EQ(C(CurrencyType::Wood).Value(), 0.5f);
  Worker(0)->busy = true;
  farm->ApplyIncomeFrom(Worker(0));
  EXPECT_FLOAT_EQ(C(CurrencyType::Wood).Value(), 0.5f);
}

}  // namespace
}  // namespace stk::test
