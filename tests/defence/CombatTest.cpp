// Blows and shots between citizens and zombies: damage by what is held, deaths, sight.
#include "DefenceLevel.h"
#include "platform/nav/NavAgent.h"
#include "population/ActionPoint.h"

namespace stk::test {
namespace {

class CombatTest : public DefenceLevelTest {
 protected:
  void Arm(Citizen* c, CarryObject carry) {
    c->SetCarry(carry);
    Frames(1);
  }
};

TEST_F(CombatTest, ZombieOfHundredFallsToFourFistsThreeSpearsOrTwoShots) {
  struct Case {
    CarryObject carry;
    int blows;
  };
  Open(1);
  Citizen* c = CitizenAt(0);
  int killed = 0;
  for (Case k : {Case{CarryObject::None, 4}, Case{CarryObject::Hammer, 4},
                 Case{CarryObject::Spear, 3}, Case{CarryObject::Revolver, 2}}) {
    SCOPED_TRACE(std::string(CarryObjectName(k.carry)));
    Arm(c, k.carry);
    Enemy* zombie = SpawnAt({0, 0, 30});
    c->Target = zombie;
    for (int i = 1; i < k.blows; ++i) c->RealAttack();
    EXPECT_GT(zombie->Health, 0);
    EXPECT_TRUE(zombie->IsAlive());
    c->RealAttack();
    EXPECT_EQ(zombie->Health, 0.0f);
    EXPECT_FALSE(zombie->IsAlive());
    EXPECT_EQ(enemies->KilledTotal(), ++killed);
    c->RealAttack();  // a dead zombie takes nothing more
    EXPECT_EQ(zombie->Health, 0.0f);
    EXPECT_EQ(enemies->KilledTotal(), killed);
  }
}

TEST_F(CombatTest, ReachAndDamageFollowWhatIsHeld) {
  Open(1);
  Citizen* c = CitizenAt(0);
  EXPECT_FLOAT_EQ(c->AttackDist(), 2.0f);
  EXPECT_FLOAT_EQ(c->Damage(), 30.0f);
  Arm(c, CarryObject::Spear);
  EXPECT_FLOAT_EQ(c->AttackDist(), 2.4f);
  EXPECT_FLOAT_EQ(c->Damage(), 45.0f);
  Arm(c, CarryObject::Revolver);
  EXPECT_FLOAT_EQ(c->AttackDist(), 6.0f);
  EXPECT_FLOAT_EQ(c->Damage(), 60.0f);
}

TEST_F(CombatTest, CitizenDiesOnTheTwentiethBlowAndGoesBackToThePool) {
  Open(1);
  Citizen* c = CitizenAt(0);
  Enemy* zombie = SpawnAt({0, 0, 30});
  zombie->Target = c;
  for (int i = 0; i < 19; ++i) zombie->RealAttack();
  EXPECT_FLOAT_EQ(c->Health(), 5.0f);
  zombie->RealAttack();
  EXPECT_EQ(c->Health(), 0.0f);
  EXPECT_FALSE(c->IsAlive());
  zombie->RealAttack();  // ignored
  EXPECT_EQ(c->Health(), 0.0f);
  EXPECT_TRUE(c->Object()->ActiveSelf());
  RunSeconds(2.1);
  EXPECT_FALSE(c->Object()->ActiveSelf());
  EXPECT_TRUE(citizens_->AllCitizens.empty());
}

TEST_F(CombatTest, ZombieRunsOutOfHealthAndIsReturnedAfterItsWait) {
  Open(1);
  Enemy* zombie = SpawnAt({0, 0, 30});
  zombie->TakeDamage(30);
  EXPECT_FLOAT_EQ(zombie->Health, 70.0f);
  zombie->TakeDamage(100);
  EXPECT_EQ(zombie->Health, 0.0f);
  EXPECT_EQ(enemies->ActiveEnemyCount(), 1);  // lies there a while, still counted
  RunSeconds(2.1);
  EXPECT_EQ(enemies->ActiveEnemyCount(), 0);
  EXPECT_FALSE(zombie->Object()->ActiveSelf());
}

TEST_F(CombatTest, CitizenSeesZombiesStrictlyWithinItsSightNearestFirstDeadIncluded) {
  Open(1);
  Citizen* c = CitizenAt(0);
  c->GetTransform().SetPosition({0, 0, 0});
  Enemy* far = SpawnAt({5, 0, 0});
  EXPECT_EQ(c->CheckEnemies(), nullptr);  // exactly at the sight radius: not seen
  Enemy* a = SpawnAt({0, 0, 4});
  Enemy* b = SpawnAt({4, 0, 0});
  EXPECT_EQ(c->CheckEnemies(), a);  // equal distances: the earlier one
  b->GetTransform().SetPosition({3, 0, 0});
  b->TakeDamage(1000);
  EXPECT_EQ(c->CheckEnemies(), b);  // dead, but nearest
  (void)far;
}

TEST_F(CombatTest, RevolverFightsFromWhereItStandsAndTheFightEndsWithTheWave) {
  Open(1);
  Citizen* c = CitizenAt(0);
  c->GetTransform().SetPosition({0, 0, 0});
  Arm(c, CarryObject::Revolver);
  Enemy* zombie = SpawnAt({0, 0, 4.5f});
  Frames(1);
  c->SetBusy(true);
  c->DefendEnemy(nullptr);
  Frames(2);
  EXPECT_EQ(c->Target, zombie);
  zombie->GetTransform().SetPosition({0, 0, 5.5f});  // out of sight, still the target
  RunSeconds(1.2);
  EXPECT_EQ(c->Target, zombie);
  EXPECT_TRUE(c->GetNavAgent()->isStopped);
  EXPECT_EQ(c->CurrentAnimState(), CitizenAnimState::Attack);
  EXPECT_EQ(zombie->Target, c);  // the zombie turned on its attacker
  EXPECT_TRUE(Log::Contains(c->Object()->Name() + " ZombieAttack()"));
  zombie->TakeDamage(1000);
  RunSeconds(4.5);  // the dead zombie leaves the list; the defender goes back to strolling
  EXPECT_EQ(enemies->ActiveEnemyCount(), 0);
  EXPECT_FALSE(c->lockMoveAnim);
  EXPECT_FALSE(c->IsBusy());
  EXPECT_FALSE(c->GetNavAgent()->isStopped);
  EXPECT_EQ(c->Target, nullptr);  // no hold on a copy the next wave will reuse
}

// A wave takes citizens from a meal, from sleep and from work, and the player moves workers
// while it lasts: none of that sends a defender off before the wave is over, and once it
// is over nobody keeps aiming at a zombie, not even one the defence never enlisted.
TEST_F(CombatTest, DefendersStayInTheFightUntilTheWaveEnds) {
  Open(5);
  ActionPoint* meal = Find<ActionPoint>("Walk/W0");
  ActionPoint* bed = Find<ActionPoint>("Walk/W1");
  bool errands = true;
  meal->OnAgentExit.AddListener([&](Citizen* c) {
    if (errands) c->EatEnd();
  });
  bed->OnAgentExit.AddListener([&](Citizen* c) {
    if (errands) c->SleepEnd();
  });
  Building* workshop = walls->Building;
  workshop->entryActionPoints = {FindObject("Walk/W1")};
  Citizen* eater = CitizenAt(0);
  Citizen* sleeper = CitizenAt(1);
  Citizen* worker = CitizenAt(2);
  Citizen* hired = CitizenAt(3);
  Citizen* bystander = CitizenAt(4);
  eater->SetBusy(true);
  eater->MoveToActionPoint(meal);
  sleeper->SetBusy(true);
  sleeper->MoveToActionPoint(bed);
  ASSERT_EQ(workshop->TryAddCitizen(worker), worker);
  Frames(2);
  ASSERT_EQ(eater->CurrentActionPoint(), meal);  // the stays have begun

  Enemy* zombie = SpawnAt({0, 0, 40});
  std::vector<Citizen*> defenders = {eater, sleeper, worker, hired};
  for (Citizen* c : defenders) {
    c->SetBusy(true);
    c->DefendEnemy(Find<ActionPoint>("Weapons/Spears"));
  }
  Frames(2);
  workshop->RemoveCitizen(worker);
  ASSERT_EQ(workshop->TryAddCitizen(hired), hired);
  RunSeconds(4);  // every meal, sleep and rest after sleep would have ended by now
  for (Citizen* c : defenders) {
    SCOPED_TRACE(c->Object()->Name());
    EXPECT_TRUE(c->IsBusy());
    EXPECT_TRUE(c->lockMoveAnim);  // running, as a defender does
  }
  EXPECT_EQ(hired->CurrentBuilding(), workshop);
  zombie->GetTransform().SetPosition(hired->GetTransform().Position() + glm::vec3(1, 0, 0));
  bystander->Target = zombie;  // as a zombie does to the one it reaches
  RunSeconds(1.5);
  EXPECT_EQ(hired->Target, zombie);  // still fighting

  errands = false;
  zombie->TakeDamage(1000);
  RunSeconds(4.5);
  ASSERT_EQ(enemies->ActiveEnemyCount(), 0);
  for (Citizen* c : defenders) {
    SCOPED_TRACE(c->Object()->Name());
    EXPECT_FALSE(c->lockMoveAnim);
    EXPECT_FALSE(c->IsBusy());
    EXPECT_EQ(c->Target, nullptr);
  }
  EXPECT_EQ(bystander->Target, nullptr);
}

}  // namespace
}  // namespace stk::test
