// The enemies manager's waves and a zombie's way: wall, breach, citizens, and out.
#include <random>

#include "DefenceLevel.h"
#include "defence/NearestGrid.h"
#include "platform/core/StateDump.h"
#include "population/ActionPoint.h"

namespace stk::test {
namespace {

class EnemiesTest : public DefenceLevelTest {};

TEST_F(EnemiesTest, WaveIsSkippedWithoutCitizens) {
  Open(0);
  // A day has ended, which leaves the missing citizens as the one reason to skip the wave.
  game->SetDays(1);
  enemies->SpawnCount(5);
  EXPECT_EQ(enemies->ActiveEnemyCount(), 0);
}

TEST_F(EnemiesTest, WaveIsSkippedBeforeTheFirstDayOfTheRunHasEnded) {
  Open(2);
  game->SetDays(0);
  enemies->SpawnCount(5);
  EXPECT_EQ(enemies->ActiveEnemyCount(), 0);
  // The skipped wave must not call anybody to arms either.
  EXPECT_FALSE(CitizenAt(0)->IsBusy());
}

TEST_F(EnemiesTest, WaveArmsCitizensAtTheRacksFirstAndSpawnsAtTheGate) {
  Open(3);
  game->SetDays(1);
  enemies->SpawnCount(3);
  ASSERT_EQ(enemies->ActiveEnemyCount(), 3);
  EXPECT_EQ(enemies->SpawnedTotal(), 3);
  glm::vec3 at = enemies->ActiveEnemies[0]->GetTransform().Position();
  // Read before any frame, so this is the spawn position itself, the Gate's z of 60.
  EXPECT_FLOAT_EQ(at.z, 60.0f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(CitizenAt(static_cast<std::size_t>(i))->IsBusy());
  // Long enough for the 0.5 s stay at a rack. There are two racks for three citizens, so the third
  // stays unarmed.
  RunSeconds(1);
  EXPECT_EQ(CitizenAt(0)->CurrentCarry(), CarryObject::Spear);
  EXPECT_EQ(CitizenAt(1)->CurrentCarry(), CarryObject::Revolver);
  EXPECT_EQ(CitizenAt(2)->CurrentCarry(), CarryObject::None);
}

// A zombie arriving at section 0 with section 1 broken `breachDistance` away.
class BreachTest : public DefenceLevelTest, public ::testing::WithParamInterface<float> {};

// At 4 the zombie takes broken section 1 and starts chasing; at exactly 5 it stays with section 0,
// which it has to break first.
TEST_P(BreachTest, ZombieTurnsToABreachOnlyStrictlyWithinItsRadius) {
  float breachDistance = GetParam();
  Open(1);
  RaiseWalls(1);
  Section(1)->GetTransform().SetPosition({breachDistance, 0, 20});
  Section(1)->Die();
  Enemy* zombie = SpawnAt({0, 0, 21});
  Frames(2);
  bool takesBreach = breachDistance < 5;
  EXPECT_EQ(zombie->Wall, takesBreach ? Section(1) : Section(0));
  EXPECT_EQ(zombie->IsChasing(), takesBreach);
}

INSTANTIATE_TEST_SUITE_P(Distances, BreachTest, ::testing::Values(4.0f, 5.0f));

TEST_F(EnemiesTest, WithoutStandingSectionsAZombieGoesStraightForTheNearestCitizen) {
  Open(2);
  // Switching off the parent takes both sections out at once.
  FindObject("WallB/North")->SetActive(false);
  CitizenAt(0)->GetTransform().SetPosition({0, 0, 10});
  CitizenAt(1)->GetTransform().SetPosition({0, 0, 40});
  Enemy* zombie = SpawnAt({0, 0, 50});
  Frames(2);
  EXPECT_EQ(zombie->Wall, nullptr);
  // From z = 50 the second citizen is 10 away and the first 40, so list order does not decide.
  EXPECT_EQ(zombie->Target, CitizenAt(1));
}

TEST_F(EnemiesTest, WithNoLivingCitizenLeftAZombieWalksOutDeadAndIsReturned) {
  Open(1);
  // Far more than a citizen's health, so the town has no living citizen before the zombie's first
  // frame.
  CitizenAt(0)->TakeDamage(1000);
  Enemy* zombie = SpawnAt({0, 0, 50});
  FindObject("WallB/North")->SetActive(false);
  Frames(3);
  // No navigation mesh: it arrives at once and is let go.
  EXPECT_EQ(zombie->Health, 0.0f);
  EXPECT_EQ(enemies->ActiveEnemyCount(), 0);
  // Its health is zero because it left, not because somebody killed it, so the kill count must not
  // move.
  EXPECT_EQ(enemies->KilledTotal(), 0);
}

// The zombie's attack clip lands a blow every second: a section of 100 falls to twenty.
TEST_F(EnemiesTest, SectionIsBrokenByTheBlowsOfTheAttackClip) {
  // The blow comes from the clip's event at 0.5 s, not from the zombie's state alone: State 2
  // plays the looping attack clip, and each pass calls RealAttack once.
  const std::string animator = R"({
    "clips": [ { "name": "idle", "loop": true },
               { "name": "attack", "length": 1, "loop": true,
                 "events": [ { "time": 0.5, "method": "RealAttack" } ] } ],
    "states": [ { "name": "Idle", "clip": "idle" }, { "name": "Attack", "clip": "attack" } ],
    "transitions": [ { "to": "Attack", "condition": { "param": "State", "equals": 2 } },
                     { "to": "Idle", "condition": { "param": "State", "equals": 1 } } ] })";
  Open(1, "", animator);
  RaiseWalls(1);
  Enemy* zombie = SpawnAt({0, 0, 22});
  RunSeconds(10.2);
  // Blows fall at about 0.5, 1.5 and so on to 9.5 s, ten of them at 5 each, so 100 drops to 50.
  // The tolerance is one blow.
  EXPECT_NEAR(Section(0)->Health.Value(), 50.0f, 5.0f);
  EXPECT_EQ(zombie->Wall, Section(0));
  RunSeconds(10.5);
  EXPECT_EQ(Section(0)->Health.Value(), 0.0f);
  // One alert for the whole siege, not one per blow.
  EXPECT_EQ(alerts.shown[Section(0)], 1);
  // With the section down the way is open, and the zombie turns to the citizen.
  EXPECT_EQ(zombie->Target, CitizenAt(0));
}

// The two sections moved to face each other across the town, 20 from its middle: inside the
// ring is nearer the middle than 19 (a metre's margin from the sections' line); the zombies
// in town are the ones inside, dead ones excepted.
TEST_F(EnemiesTest, ZombiesInsideTheRingOfSectionsCountAsInTownUntilKilled) {
  Open(1);
  RaiseWalls(1);
  Section(0)->GetTransform().SetPosition({0, 0, 20});
  Section(1)->GetTransform().SetPosition({0, 0, -20});
  struct Case {
    glm::vec3 at;
    bool inside;
  };
  // The second point shows that height is ignored: counting its y of 5 would put it about 19.55
  // from the middle, past the limit of 19. The third lies short of the sections' line but inside
  // the margin, so it is out. The last is out although no section stands on that side.
  for (const Case& c :
       {Case{{0, 0, 0}, true}, Case{{0, 5, 18.9f}, true}, Case{{0, 0, 19.5f}, false},
        Case{{0, 0, 24}, false}, Case{{-30, 0, 0}, false}}) {
    EXPECT_EQ(walls->Encloses(c.at), c.inside) << c.at.x << " " << c.at.y << " " << c.at.z;
  }
  Enemy* outside = SpawnAt({0, 0, 24});
  Enemy* inside = SpawnAt({3, 0, 2});
  EXPECT_EQ(enemies->InTownCount(), 1);
  EXPECT_EQ(StateDump::Build()["enemies"]["inTown"], 1);
  // The count drops with no frame in between, while the body is still waiting to be returned.
  inside->Die();
  EXPECT_EQ(enemies->InTownCount(), 0);
  // Ten from the middle now, so it is counted: the answer follows present positions, not where a
  // zombie first appeared.
  outside->GetTransform().SetPosition({0, 0, -10});
  EXPECT_EQ(enemies->InTownCount(), 1);
}

TEST_F(EnemiesTest, WithoutSectionsNoZombieIsInTown) {
  Open(1);
  walls->Walls.clear();
  // Placed in the very middle, where a ring would surely hold it; an empty list of sections
  // encloses nothing.
  SpawnAt({0, 0, 0});
  EXPECT_FALSE(walls->Encloses({0, 0, 0}));
  EXPECT_EQ(enemies->InTownCount(), 0);
}

TEST_F(EnemiesTest, StateDumpListsTheActiveZombies) {
  Open(1);
  RaiseWalls(1);
  SpawnAt({0, 0, 22});
  Frames(2);
  auto dump = StateDump::Build()["enemies"];
  EXPECT_EQ(dump["active"], 1);
  EXPECT_EQ(dump["alive"], 1);
  EXPECT_EQ(dump["spawnedTotal"], 1);
  // The dump gives the section by its object's name.
  EXPECT_EQ(dump["list"][0]["wall"], "S0");
  EXPECT_EQ(dump["list"][0]["health"], 100.0);
  auto citizen = StateDump::Build()["citizens"]["list"][0];
  EXPECT_TRUE(citizen.contains("target"));
  EXPECT_EQ(citizen["weapon"], "None");
}

// The grid must answer exactly as a walk over the whole list, ties and radius included.
TEST(NearestGridTest, AgreesWithTheFullWalkOnRandomCrowdsWithTies) {
  // The fixed seed makes a failing crowd come back on the next run.
  std::mt19937 gen(11);
  // Whole coordinates make equal distances common and are exact as floats, so ties and points
  // right on the radius really occur: an offset of (3, 4) gives exactly 25.
  std::uniform_int_distribution<int> coord(-40, 40);
  for (int round = 0; round < 20; ++round) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 200; ++i) {
      points.push_back({static_cast<float>(coord(gen)), 0, static_cast<float>(coord(gen))});
    }
    NearestGrid grid(5);
    grid.Build(points);
    // Admits only points with an odd index, so the nearest point of all may have to be passed over
    // for a farther one. A null filter admits all.
    auto odd = [](int i) { return i % 2 == 1; };
    for (int q = 0; q < 50; ++q) {
      glm::vec3 from{static_cast<float>(coord(gen)), 0, static_cast<float>(coord(gen))};
      // Radii are passed squared: 25 is a reach of 5 and 400 a reach of 20.
      for (float radiusSqr : {25.0f, 400.0f, NearestGrid::kNoLimit}) {
        // Results are compared as indexes, not distances, so the grid must also settle a tie on
        // the same point as the full walk.
        EXPECT_EQ(grid.Nearest(from, radiusSqr, nullptr),
                  NearestGrid::Linear(points, from, radiusSqr, nullptr));
        EXPECT_EQ(grid.Nearest(from, radiusSqr, odd),
                  NearestGrid::Linear(points, from, radiusSqr, odd));
      }
    }
  }
}

}  // namespace
}  // namespace stk::test
