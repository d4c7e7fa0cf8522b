// The first town played by the built-in player with the invariant checker watching every
// frame: a healthy run breaks nothing, and each kind of fault the checker knows is named.
#include <cmath>
#include <functional>

#include "app/AutoPlayer.h"
#include "app/InvariantChecker.h"
#include "buildings/Building.h"
#include "buildings/IActionPoint.h"
#include "core/AppTestScene.h"
#include "defence/EnemiesManager.h"
#include "defence/Enemy.h"
#include "economy/Economic.h"
#include "gameloop/GameScript.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/services/Random.h"
#include "population/CitizenManager.h"

namespace stk::test {
namespace {

// Sleeps for 100000 s, far beyond the longest play here of 420 s, so a started copy stays among
// the live routines for the whole test.
Routine Park() { co_await Seconds(100000); }

// Waits for the first active enemy and then one more second, so that citizens have had time to
// take up the defence, and frees the first living busy one it finds. It changes one citizen at
// most, and none if nobody is busy at that moment.
Routine LetADefenderGo(CitizenManager* citizens, EnemiesManager* enemies) {
  co_await Until([enemies] { return !enemies->ActiveEnemies.empty(); });
  co_await Seconds(1);
  for (Citizen* c : citizens->AllCitizens) {
    if (c->IsAlive() && c->IsBusy()) {
      c->SetBusy(false);
      co_return;
    }
  }
}

class LongPlayTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The same seed each time makes the town unfold the same way, so a broken invariant can be
    // reproduced.
    Engine::Get().SetService<Random>(std::make_shared<Random>(11));
    store->SetInt("TutorGameDone", 1);
    store->SetFloat("TTLW_1", 240);
    // Written to the store before the scenes load; the large balances let the player buy stages
    // and upgrades from the start.
    for (const char* name : {"Food", "Wood", "Iron"}) store->SetFloat(name, 5000);
    ASSERT_TRUE(LoadScene(kMainObjects, "Main"));
    ASSERT_TRUE(LoadSceneFile(std::string(STOCKADE_SOURCE_DIR) + "/data/scenes/Level_1.json"));
    game = GameScript::Instance;
    ASSERT_NE(game, nullptr);
    economic = Find<Economic>("Main");
    // The game script holds its managers as scene objects, so the component has to be fetched from
    // each.
    citizens = game->CitizenManager->GetComponent<CitizenManager>();
    enemies = game->EnemiesManager->GetComponent<EnemiesManager>();
    ASSERT_TRUE(citizens && enemies);
    // Gives the level up to 600 frames, 10 s at 60 a second, to start playing. The player and the
    // checker are installed only afterwards, so no frame of the start-up is checked or counted.
    for (int i = 0; i < 600 && !game->IsPlaying; ++i) Frames(1);
    ASSERT_TRUE(game->IsPlaying);
    player.Install();
    checker.Install();
  }
  void TearDown() override {
    // Both are taken out before the base class tears the application down, so neither acts on a
    // town that is going away. The fault tests have already removed the player by then, so Remove
    // must bear a second call.
    player.Remove();
    checker.Remove();
    AppTest::TearDown();
  }
  // Game seconds, stopping early once an invariant breaks.
  void Play(double seconds) {
    // Seconds become frames at 60 each, so Play(60) runs 3600 frames unless the checker reports
    // something first.
    for (int i = 0; i < static_cast<int>(seconds * 60) && checker.Broken().empty(); ++i) Frames(1);
  }
  // The test's application scene has no sound players; only other errors count.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const LogLine& l : Log::Captured()) {
      // rfind with position 0 matches only at the start, so this drops errors whose context begins
      // with Main.
      if (l.level == LogLevel::Error && l.context.rfind("Main", 0) != 0) out.push_back(l.text);
    }
    return out;
  }

 public:  // the faults below reach into the town
  Citizen* AnyCitizen() {
    // Null when the town is empty; the fault test asserts that there is a citizen before it causes
    // anything, so the faults use the result unchecked.
    return citizens->AllCitizens.empty() ? nullptr : citizens->AllCitizens[0];
  }

  GameScript* game = nullptr;
  Economic* economic = nullptr;
  CitizenManager* citizens = nullptr;
  EnemiesManager* enemies = nullptr;
  AutoPlayer player;
  InvariantChecker checker;
};

TEST_F(LongPlayTest, BuiltInPlayerRaisesAndStaffsTheTownThroughAWaveAndNothingBreaks) {
  Play(7 * 60);
  EXPECT_EQ(checker.Broken(), "");
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_GE(player.StagesBought(), 3);
  EXPECT_GE(player.UpgradesBought(), 1);
  EXPECT_GE(player.WorkersPlaced(), 1);
  EXPECT_GE(game->Buildings[0]->Stage.Value(), 1);
  EXPECT_GE(checker.WavesSeen(), 1);
  EXPECT_GT(enemies->SpawnedTotal(), 0);
  // 7 minutes of 60 s at 60 frames is 25200 checks, one a frame, which also shows that Play did
  // not stop early.
  EXPECT_EQ(checker.FramesChecked(), 7 * 60 * 60);
  EXPECT_GT(checker.MostLiveRoutines(), 0u);
  EXPECT_FALSE(Engine::Get().QuitRequested());
}

struct Fault {
  // The exact name the checker reports; the test's own name is made from it as well.
  const char* invariant;
  std::function<void(LongPlayTest&)> cause;
};

// Adds the fault as a parameter to the same fixture, so each fault starts from its own freshly
// loaded town.
class BrokenInvariantTest : public LongPlayTest, public ::testing::WithParamInterface<Fault> {};

// Each fault is caused in a town that has played a minute (citizens at work, the wave
// countdown running); the checker names it in one error line and asks the run to end.
TEST_P(BrokenInvariantTest, IsNamedOnceAndEndsTheRun) {
  Play(60);
  ASSERT_EQ(checker.Broken(), "");
  ASSERT_NE(AnyCitizen(), nullptr);
  player.Remove();  // nothing else changes the town while the fault is watched
  Log::StartCapture();
  GetParam().cause(*this);
  // Ends as soon as the checker reports a fault; the 75 s are for faults that need time to show,
  // such as a wave arriving or a citizen standing still.
  Play(75);
  // A few frames past the break: a checker that repeated its report each frame would push the
  // count below over 1.
  Frames(3);
  EXPECT_EQ(checker.Broken(), GetParam().invariant);
  int named = 0;
  for (const std::string& e : Errors()) {
    // The comparison adds 0 or 1. The colon closes the name, so a longer name that begins the same
    // way does not count.
    named += e.rfind(std::string("Invariant broken: ") + GetParam().invariant + ":", 0) == 0;
  }
  EXPECT_EQ(named, 1);
  EXPECT_TRUE(Engine::Get().QuitRequested());
  EXPECT_FALSE(checker.CheckFrame());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenInvariantTest,
    ::testing::Values(
        Fault{"citizen count",
              [](LongPlayTest& t) {
                auto& count = t.citizens->TotalCitizensCount;
                // Raises the count without adding a citizen, so it is one more than there are
                // citizens.
                count.SetValue(count.Value() + 1);
              }},
        Fault{"free citizens",
              [](LongPlayTest& t) {
                Citizen* c = t.AnyCitizen();
                // Both branches leave one citizen employed and listed as free at once: a worker is
                // added to the free list, or a free citizen is given a building while the list
                // still holds them.
                if (c->CurrentBuilding()) {
                  t.citizens->FreeCitizens.push_back(c);
                } else {
                  c->SetCurrentBuilding(t.game->Buildings[0]);
                }
              }},
        Fault{"workers",
              [](LongPlayTest& t) {
                Building* farm = t.game->Buildings[0];
                for (Citizen* c : t.citizens->AllCitizens) {
                  // Puts someone on the farm's list whose own building is not the farm, so the two
                  // sides disagree.
                  if (c->CurrentBuilding() != farm) {
                    farm->Citizens.push_back(c);
                    return;
                  }
                }
                // Reached only when everyone works at the farm. The first worker is then listed
                // twice and pointed at another building, which makes the same kind of
                // disagreement.
                farm->Citizens.push_back(farm->Citizens.front());
                farm->Citizens.front()->SetCurrentBuilding(t.game->Buildings[1]);
              }},
        Fault{"living workers",
              [](LongPlayTest& t) {
                for (Building* b : t.game->Buildings) {
                  if (b->Citizens.empty()) continue;
                  // The worker has no health left but is still on the building's list. The minute
                  // played beforehand is what gives some building a worker to pick.
                  dynamic_cast<Citizen*>(b->Citizens.front())->SetHealth(0);
                  return;
                }
              }},
        // The wave is brought on, and one defender is let go while it lasts.
        Fault{"defenders",
              [](LongPlayTest& t) {
                t.game->skipDaysForFirstAttack = 0;
                t.game->TimeToLargeWave.SetValue(0.01f);
                t.game->StartRoutine(LetADefenderGo(t.citizens, t.enemies));
              }},
        Fault{"zombie targets",
              [](LongPlayTest& t) {
                t.enemies->Spawn();
                Enemy* gone = t.enemies->ActiveEnemies.back();
                // Sent back in the same call that spawned it, so no zombie is left active between
                // waves and only the citizen's target, now an inactive enemy, is wrong.
                t.enemies->DeSpawn(gone);
                t.AnyCitizen()->Target = gone;
              }},
        Fault{"constructions",
              [](LongPlayTest& t) {
                for (Building* b : t.game->Buildings) {
                  // Needs a building that is not being built but still has a stage to come. Its
                  // finish time is then moved 1e9 s, over 31 years, with no construction to go
                  // with it.
                  if (b->IsUpgrading() || b->LeftStages() == 0) continue;
                  b->StageUpTime.SetValue(b->StageUpTime.Value().AddSeconds(1e9));
                  return;
                }
              }},
        Fault{"pool copies", [](LongPlayTest& t) { t.citizens->SpawnManager()->Pool.CreateNew(); }},
        Fault{"zombies between waves", [](LongPlayTest& t) { t.enemies->Spawn(); }},
        Fault{"balance",
              [](LongPlayTest& t) { t.economic->Get(CurrencyType::Iron)->SetValue(-1); }},
        Fault{"live routines",
              [](LongPlayTest& t) {
                // Counting from 0 with <= starts one routine more than the limit, so the limit is
                // passed whatever else is running.
                for (std::size_t i = 0; i <= InvariantChecker::kMaxLiveRoutines; ++i) {
                  t.game->StartRoutine(Park());
                }
              }},
        // A walker whose agent cannot move stands where it is while it still has a way to go.
        Fault{"citizen stuck",
              [](LongPlayTest& t) {
                Citizen* c = t.AnyCitizen();
                c->GetNavAgent()->speed = 0;
                glm::vec3 at = c->Object()->GetTransform().Position();
                IActionPoint* farthest = nullptr;
                // Starting below zero lets even a point at distance 0 be chosen, so farthest is
                // set whenever there is a walk point.
                float best = -1;
                for (SceneObject* o : t.game->WalkActionPoints) {
                  glm::vec3 d = o->GetTransform().Position() - at;
                  // Compares squared distances on the ground and leaves height out; the order is
                  // the same without a square root.
                  if (float dist = d.x * d.x + d.z * d.z; dist > best) {
                    best = dist;
                    farthest = o->GetComponent<IActionPoint>();
                  }
                }
                // The farthest point is taken so that the citizen has a way to go and does not
                // count as arrived at once.
                c->MoveToActionPoint(farthest);
              }}),
    [](const ::testing::TestParamInfo<Fault>& info) {
      // Test names may hold only letters, digits and underscores, so "citizen count" becomes
      // citizen_count. They must also be unique, so each invariant can appear in the list only
      // once.
      std::string name = info.param.invariant;
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

}  // namespace
}  // namespace stk::test
