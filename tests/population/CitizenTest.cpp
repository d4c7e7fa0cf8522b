// Citizens at work and in need: the chain of a building and its income, hunger with the
// sick walk and the meal, sleep, the choice of the next point, stays and carrying.
#include <algorithm>
#include <map>

#include "actors/Agent.h"
#include "economy/Currency.h"
#include "gameloop/IEnemiesManager.h"
#include "platform/core/Time.h"
#include "platform/media/Animator.h"
#include "platform/nav/NavAgent.h"
#include "population/PopulationLevel.h"

namespace stk {

// Zombies as the citizens see them: a count of active ones.
class PopulationFakeEnemies : public Component, public IEnemiesManager {
  STK_COMPONENT(PopulationFakeEnemies)

 public:
  static void Reflect(TypeBuilder<PopulationFakeEnemies>&) {}
  int ActiveEnemyCount() const override { return active; }
  void SpawnCount(int) override {}
  int active = 0;
};
STK_REGISTER_COMPONENT(PopulationFakeEnemies)

namespace test {
namespace {

class CitizenTest : public PopulationLevelTest {
 protected:
  // A level with `count` stored citizens, after its first frame.
  void Open(int count, const std::string& citizenFields = "") {
    store->SetInt("lvl1_agents", count);
    LoadLevel(citizenFields);
    Frames(1);
  }
  int Param(Citizen* c, int param) { return c->animController->GetInteger(param); }
  float Wood() { return economic->Get(CurrencyType::Wood)->Value(); }
};

TEST_F(CitizenTest, WorkerWalksTheChainAndEveryWorkVisitPaysTheStageIncome) {
  Open(1);
  int visits = 0;
  Point("Farm/Work")->OnAgentExit.AddListener([&](Citizen*) { ++visits; });
  Citizen* worker = dynamic_cast<Citizen*>(farm->TryAddCitizen(nullptr));
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->CurrentActionPoint(), Point("Farm/Entry"));
  RunSeconds(20);
  EXPECT_GE(visits, 5);
  EXPECT_FLOAT_EQ(Wood(), 2.0f * static_cast<float>(visits));
  ActionPoint* at = worker->CurrentActionPoint();
  EXPECT_TRUE(at == Point("Farm/Work") || at == Point("Farm/Store"));
  EXPECT_EQ(
      Param(worker, Citizen::IdleParam()),
      static_cast<int>(at == Point("Farm/Work") ? CitizenIdleType::Work : CitizenIdleType::Happy));
}

// Two workers and one work place: the one who finds it taken waits and takes it the moment
// it comes free, so the place is never idle while someone waits for it, and both get turns.
TEST_F(CitizenTest, WorkersTakeTurnsAtAPlaceForOneAndKeepItBusy) {
  Open(2);
  Point("Farm/Work")->onlyOne = true;
  std::map<Citizen*, int> visits;
  Point("Farm/Work")->OnAgentExit.AddListener([&](Citizen* c) { ++visits[c]; });
  Citizen* a = dynamic_cast<Citizen*>(farm->TryAddCitizen(nullptr));
  Citizen* b = dynamic_cast<Citizen*>(farm->TryAddCitizen(nullptr));
  ASSERT_TRUE(a && b);
  RunSeconds(60);
  // A stay of 2 s and a few frames between stays.
  EXPECT_GE(visits[a] + visits[b], 26);
  EXPECT_GE(std::min(visits[a], visits[b]), 12);
  // No wait is longer than the other worker's stay.
  EXPECT_LE(std::max(a->Stuck().Longest(), b->Stuck().Longest()), 2.5f);
}

// The one who waits for the place gives way to everyone; the one walking or working keeps
// its own priority, which swaps ends of the range now and then.
TEST_F(CitizenTest, WorkerWaitingForAPlaceGivesWayToEveryone) {
  Open(2);
  Point("Farm/Work")->onlyOne = true;
  Citizen* a = dynamic_cast<Citizen*>(farm->TryAddCitizen(nullptr));
  Citizen* b = dynamic_cast<Citizen*>(farm->TryAddCitizen(nullptr));
  ASSERT_TRUE(a && b);
  std::map<Citizen*, int> own;
  int waitingFrames = 0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Frames(1);
    for (Citizen* c : {a, b}) {
      int priority = c->GetNavAgent()->avoidancePriority;
      if (c->OnTheWay() && !c->CurrentActionPoint()) {
        ++waitingFrames;
        EXPECT_EQ(priority, 99) << "frame " << frame;
        continue;
      }
      if (!own.count(c)) own[c] = priority;
      EXPECT_TRUE(priority == own[c] || priority == 99 - own[c]) << "frame " << frame;
    }
  }
  EXPECT_GT(waitingFrames, 60);
}

TEST_F(CitizenTest, BusyWorkerEarnsNothing) {
  Open(1);
  Citizen* worker = dynamic_cast<Citizen*>(farm->TryAddCitizen(nullptr));
  worker->SetBusy(true);
  RunSeconds(8);
  EXPECT_FLOAT_EQ(Wood(), 0.0f);
}

TEST_F(CitizenTest, StarvingCitizenWalksSickUntilAMealRestoresIt) {
  Open(1, R"(, "hungerTime": 5)");
  Citizen* c = CitizenAt(0);
  float speed = c->GetNavAgent()->speed;
  RunSeconds(4.9);
  EXPECT_GT(c->Hunger(), 0);
  RunSeconds(0.2);
  EXPECT_EQ(c->Hunger(), 0);
  EXPECT_FLOAT_EQ(c->GetNavAgent()->speed, speed * 0.5f);
  EXPECT_EQ(Param(c, Citizen::MoveParam()), static_cast<int>(CitizenMoveType::Sick));
  c->SetMoveType(CitizenMoveType::Run);
  EXPECT_EQ(Param(c, Citizen::MoveParam()), static_cast<int>(CitizenMoveType::Sick));
  EXPECT_TRUE(c->GetCitizenUI()->IsShown());
  RunSeconds(5);
  EXPECT_FLOAT_EQ(c->GetNavAgent()->speed, speed * 0.5f);  // applied once

  game->GoEatAll();
  EXPECT_TRUE(c->IsBusy());
  EXPECT_EQ(c->CurrentActionPoint(), Point("Eat/E0"));
  EXPECT_FALSE(FindObject("Eat/E0")->ActiveSelf());
  RunSeconds(3.2);
  EXPECT_FALSE(c->IsBusy());
  EXPECT_EQ(c->Hunger(), 5);
  EXPECT_FLOAT_EQ(c->GetNavAgent()->speed, speed);
  EXPECT_EQ(Param(c, Citizen::MoveParam()), static_cast<int>(CitizenMoveType::Walk));
  EXPECT_TRUE(FindObject("Eat/E0")->ActiveSelf());
  ActionPoint* next = c->CurrentActionPoint();
  EXPECT_TRUE(next == Point("Walk/W0") || next == Point("Walk/W1"));
}

TEST_F(CitizenTest, FedCitizenThatEatsKeepsItsSpeedAndWorkerGoesBackToWork) {
  Open(1);
  Citizen* c = CitizenAt(0);
  farm->TryAddCitizen(nullptr);
  float speed = c->GetNavAgent()->speed;
  RunSeconds(1);
  game->GoEatAll();
  RunSeconds(3.2);
  EXPECT_FLOAT_EQ(c->GetNavAgent()->speed, speed);
  EXPECT_EQ(c->CurrentActionPoint(), Point("Farm/Entry"));
}

TEST_F(CitizenTest, SleepEndsWithATwoSecondRestBeforeGoingOn) {
  Open(1, R"(, "sleepTime": 3)");
  Citizen* c = CitizenAt(0);
  RunSeconds(3.1);
  EXPECT_EQ(c->Sleep(), 0);
  game->GoSleepAll();
  RunSeconds(3.1);
  EXPECT_EQ(c->Sleep(), 3);
  EXPECT_EQ(c->CurrentActionPoint(), nullptr);
  RunSeconds(2);
  EXPECT_NE(c->CurrentActionPoint(), nullptr);
}

TEST_F(CitizenTest, NeedsCountGameSecondsAndStandStillDuringAWave) {
  Open(1, R"(, "hungerTime": 90, "sleepTime": 100)");
  Citizen* c = CitizenAt(0);
  SceneObject* enemies = scene_->CreateObject("Enemies");
  auto* wave = enemies->AddComponent<PopulationFakeEnemies>();
  game->EnemiesManager = enemies;
  RunSeconds(30);
  wave->active = 3;
  RunSeconds(30);
  wave->active = 0;
  RunSeconds(59.9);
  EXPECT_EQ(c->Hunger(), 1);
  EXPECT_EQ(c->Sleep(), 11);
  RunSeconds(0.2);
  EXPECT_EQ(c->Hunger(), 0);
}

// The countdowns sleep between their whole seconds on game time: a paused game counts
// nothing however long it stays paused, and a long frame counts only the game time it is
// cut to (a third of a second), one step a whole second either way.
TEST_F(CitizenTest, NeedsCountGameTimeThroughAPauseAndLongFrames) {
  Open(1, R"(, "hungerTime": 20, "sleepTime": 30)");
  Citizen* c = CitizenAt(0);
  const float hunger = c->Hunger(), sleep = c->Sleep();
  Time::SetTimeScale(0);
  RunSeconds(10);
  EXPECT_EQ(c->Hunger(), hunger);
  EXPECT_EQ(c->Sleep(), sleep);
  Time::SetTimeScale(1);
  for (int i = 0; i < 15; ++i) Engine::Get().Frame(2.0);  // 5 s of game time
  EXPECT_EQ(c->Hunger(), hunger - 5);
  EXPECT_EQ(c->Sleep(), sleep - 5);
}

TEST_F(CitizenTest, NextPointAvoidsThePointCameFromAndFinishIgnoresOtherPoints) {
  Open(1);
  Citizen* c = CitizenAt(0);
  ActionPoint* hub = Point("Farm/Store");
  hub->nextActionPoints = {Point("Walk/W0"), Point("Walk/W1")};
  c->MoveToActionPoint(Point("Walk/W1"));
  c->MoveToActionPoint(hub);
  for (int i = 0; i < 20; ++i) {
    c->FinishActionPoint(Point("Walk/W0"));  // not its point: nothing happens
    EXPECT_EQ(c->CurrentActionPoint(), hub);
  }
  // Finishing W1 made it the old point.
  c->MoveToActionPoint(Point("Walk/W1"));
  RunSeconds(1.1);
  ASSERT_EQ(c->OldActionPoint(), Point("Walk/W1"));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(c->GetNextActionPoint(hub), Point("Walk/W0"));
}

TEST_F(CitizenTest, RandNextPointWithReservedLinks) {
  LoadLevel();
  ActionPoint* single = Point("Eat/E0");
  single->nextActionPoints = {Point("Sleep/S0")};
  FindObject("Sleep/S0")->SetActive(false);
  EXPECT_EQ(single->RandNextPoint(false), Point("Sleep/S0"));
  ActionPoint* three = Point("Eat/E1");
  three->nextActionPoints = {Point("Sleep/S0"), Point("Eat/E0"), Point("Farm/Work")};
  FindObject("Eat/E0")->SetActive(false);
  FindObject("Farm/Work")->SetActive(false);
  EXPECT_EQ(three->RandNextPoint(false), nullptr);
  EXPECT_NE(three->RandNextPoint(true), nullptr);
  EXPECT_EQ(three->GetRandNextPoint(true), nullptr);  // the buildings' face: free points only
}

TEST_F(CitizenTest, StayWithFillLastsItsTimeAndAbandonFreesThePointSilently) {
  Open(1);
  Citizen* c = CitizenAt(0);
  ActionPoint* eat = Point("Eat/E0");
  int exits = 0;
  eat->OnAgentExit.AddListener([&](Citizen*) { ++exits; });
  eat->nextActionPoints.clear();
  c->SetBusy(true);
  c->MoveToActionPoint(eat);
  ICitizenBubble* ui = c->GetCitizenUI();
  EXPECT_TRUE(ui->IsShown());
  RunSeconds(2.9);
  EXPECT_EQ(exits, 0);
  RunSeconds(0.2);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(ui->IsShown());  // fed and rested: the marker hides

  c->MoveToActionPoint(eat);
  c->MoveToActionPoint(Point("Walk/W0"));
  EXPECT_TRUE(FindObject("Eat/E0")->ActiveSelf());
  EXPECT_EQ(exits, 1);
}

TEST_F(CitizenTest, StayWithoutSpriteLeavesTheMarkerAlone) {
  Open(1);
  Citizen* c = CitizenAt(0);
  c->GetCitizenUI()->Show();
  c->MoveToActionPoint(Point("Farm/Store"));
  RunSeconds(1.2);
  EXPECT_TRUE(c->GetCitizenUI()->IsShown());
}

TEST_F(CitizenTest, CarryChangesOneFrameLaterAndShowsTheObjectInHand) {
  Open(1);
  Citizen* c = CitizenAt(0);
  c->SetCarry(CarryObject::Wood);
  EXPECT_EQ(c->CurrentCarry(), CarryObject::None);
  Frames(1);
  EXPECT_EQ(c->CurrentCarry(), CarryObject::Wood);
  EXPECT_TRUE(FindObject("People/Citizen (0)/Wood")->ActiveSelf());
  EXPECT_EQ(Param(c, Citizen::AttackParam()), 1);
  c->SetCarry(CarryObject::Revolver);  // no object for it in the template
  Frames(1);
  EXPECT_FALSE(FindObject("People/Citizen (0)/Wood")->ActiveSelf());
  EXPECT_TRUE(c->IsWeaponed());
  c->PutDownCarry();
  Frames(1);
  EXPECT_EQ(Param(c, Citizen::AttackParam()), -1);
}

TEST_F(CitizenTest, SpawnShowsOneSkinAndGivesHealth) {
  Open(1);
  Citizen* c = CitizenAt(0);
  int shown = 0;
  for (SceneObject* skin : c->skins) shown += skin->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(c->Health(), 100);
  EXPECT_TRUE(c->IsAlive());
}

}  // namespace
}  // namespace test
}  // namespace stk
