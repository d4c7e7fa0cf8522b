// Pools, spawn managers and spawners: copy naming, growth on demand, the two position draws
// and their failures, and the arc of a circle spawner.
#include <cmath>
#include <map>
#include <stdexcept>

#include "actors/CircleSpawner.h"
#include "actors/SpawnManager.h"
#include "platform/services/Random.h"
#include "support/EngineFixture.h"

namespace stk {

// A pooled test component that counts what happened to it.
class PoolProbeItem : public Component {
  // Its only state is a count of Awake calls, so a test can tell how often a copy woke.
  STK_COMPONENT(PoolProbeItem)

 public:
  static void Reflect(TypeBuilder<PoolProbeItem>&) {}
  void Awake() override { ++awakes; }
  int awakes = 0;
};
STK_REGISTER_COMPONENT(PoolProbeItem)

namespace {

class PoolTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The fixed seed repeats the same draws on each run, so the counts and tolerances below give
    // the same outcome every time.
    Engine::Get().SetService<Random>(std::make_shared<Random>(11));
    // A and B differ only in x, so the x of a drawn position tells which spawner was used. Arc
    // stands far from the origin so that a spot with its position added cannot be mistaken for a
    // bare offset. Narrow spans one degree, too little for any spots, which is logged while this
    // scene loads.
    LoadScene(R"({
      "objects": [ { "name": "Root" },
                   { "name": "A", "position": [1, 0, 0], "components": { "BaseSpawner": {} } },
                   { "name": "B", "position": [2, 0, 0], "components": { "BaseSpawner": {} } },
                   { "name": "Arc", "position": [100, 0, 0],
                     "components": { "CircleSpawner": { "spotsCount": 30 } } },
                   { "name": "Narrow",
                     "components": { "CircleSpawner": { "minAngle": 100, "maxAngle": 101 } } } ],
      "templates": [ { "name": "Item", "components": { "PoolProbeItem": {} } } ] })");
    // The template's component is what the pools copy; it is not itself one of the copies under
    // Root.
    item = scene_->FindTemplate("Item")->GetComponent<PoolProbeItem>();
    root = FindObject("Root");
  }

  PoolProbeItem* item = nullptr;
  SceneObject* root = nullptr;
};

TEST_F(PoolTest, MakesCopiesUpFrontThenGrowsOnDemandWithNumberedNames) {
  Pool<PoolProbeItem> pool(item, root, 3);
  std::vector<std::string> events;
  pool.OnCreate.AddListener([&](PoolProbeItem* c) { events.push_back("create " + c->Name()); });
  pool.OnTake.AddListener([&](PoolProbeItem* c) { events.push_back("take " + c->Name()); });
  pool.Init();
  EXPECT_EQ(pool.FreeCount(), 3);
  EXPECT_EQ(pool.totalCount, 3);
  EXPECT_EQ(root->ChildCount(), 3u);
  for (int i = 0; i < 3; ++i) pool.Take();
  // Drops what the first three copies caused, leaving only the events of the Take that has to grow
  // the pool.
  events.clear();
  PoolProbeItem* fourth = pool.Take();
  ASSERT_NE(fourth, nullptr);
  // Numbers start at 0, so three copies end at Item (2) and the next one made is Item (3).
  EXPECT_EQ(fourth->Name(), "Item (3)");
  // A copy made on demand is announced by OnCreate before OnTake, so a listener can prepare it
  // before it is in use.
  EXPECT_EQ(events, (std::vector<std::string>{"create Item (3)", "take Item (3)"}));
  EXPECT_EQ(fourth->Object()->Parent(), root);
  EXPECT_EQ(fourth->awakes, 1);
}

TEST_F(PoolTest, EmptyCapacityMakesNothingUntilTheFirstTake) {
  Pool<PoolProbeItem> pool(item, root, 0);
  pool.Init();
  EXPECT_EQ(pool.totalCount, 0);
  // The copy made on demand gets number 0, just as an up-front one would.
  EXPECT_EQ(pool.Take()->Name(), "Item (0)");
}

TEST_F(PoolTest, HandsOutOldestIdleCopyAndRefusesToQueueAnIdleCopyTwice) {
  Pool<PoolProbeItem> pool(item, root, 2);
  int backs = 0;
  pool.OnBack.AddListener([&](PoolProbeItem*) { ++backs; });
  pool.Init();
  PoolProbeItem* first = pool.Take();
  EXPECT_EQ(first->Name(), "Item (0)");
  pool.BackToQueue(first);
  // This copy is already idle, so the second return raises no OnBack and adds no second entry. The
  // queue is then Item (1), Item (0), which is the order the two takes below get them in.
  pool.BackToQueue(first);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(pool.FreeCount(), 2);
  EXPECT_EQ(pool.Take()->Name(), "Item (1)");
  EXPECT_EQ(pool.Take(), first);
  EXPECT_EQ(pool.FreeCount(), 0);
}

TEST_F(PoolTest, PoolWithoutTemplateGivesNothingAndSaysSo) {
  Pool<PoolProbeItem> pool(nullptr, root, 2);
  pool.Init();
  EXPECT_EQ(pool.Take(), nullptr);
  EXPECT_GT(Log::ErrorCount(), 0);
}

TEST_F(PoolTest, OneSpawnerIsUsedWhateverTheType) {
  // With a single spawner the type is not consulted: 7 gives A's position here but throws in the
  // next test, where there are two.
  SpawnManager<PoolProbeItem> manager(item, root, 1, static_cast<SpawnManagmentType>(7));
  manager.Spawners.push_back(Find<BaseSpawner>("A"));
  manager.Init();
  PoolProbeItem* copy = manager.Spawn();
  EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1, 0, 0));
}

TEST_F(PoolTest, BadTypeWithTwoSpawnersFailsAfterTheCopyWasTaken) {
  SpawnManager<PoolProbeItem> manager(item, root, 1, static_cast<SpawnManagmentType>(7));
  manager.Spawners = {Find<BaseSpawner>("A"), Find<BaseSpawner>("B")};
  int taken = 0;
  manager.OnTake().AddListener([&](PoolProbeItem*) { ++taken; });
  manager.Init();
  try {
    manager.Spawn();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Bad rand type [!!!]");
  }
  // The copy leaves the pool before the position is drawn and the throw does not return it: one
  // OnTake, and none of the one copy free.
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(manager.Pool.FreeCount(), 0);
}

TEST_F(PoolTest, AllSpotsDrawWithoutSpotsFails) {
  SpawnManager<PoolProbeItem> none(item, root, 0, SpawnManagmentType::RandAllSpots);
  EXPECT_THROW(
      {
        try {
          // EXPECT_THROW checks only the exception's type, so the text is compared in the inner
          // catch and the exception is thrown on.
          none.GetFinalRandPos();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "RandAllSpots bad logic [!!!]");
          throw;
        }
      },
      std::runtime_error);
  SpawnManager<PoolProbeItem> narrow(item, root, 0, SpawnManagmentType::RandAllSpots);
  // Having spawners is not enough: Narrow has no spots, so listing it twice still leaves nothing
  // to draw from.
  narrow.Spawners = {Find<BaseSpawner>("Narrow"), Find<BaseSpawner>("Narrow")};
  EXPECT_THROW(narrow.GetFinalRandPos(), std::runtime_error);
  SpawnManager<PoolProbeItem> random(item, root, 0, SpawnManagmentType::RandSpawnersThanRandSpots);
  EXPECT_THROW(random.GetFinalRandPos(), std::runtime_error);
}

TEST_F(PoolTest, BothDrawsReachEverySpawnerEvenly) {
  for (auto type :
       {SpawnManagmentType::RandAllSpots, SpawnManagmentType::RandSpawnersThanRandSpots}) {
    SpawnManager<PoolProbeItem> manager(item, root, 0, type);
    manager.Spawners = {Find<BaseSpawner>("A"), Find<BaseSpawner>("B")};
    std::map<float, int> hits;
    for (int i = 0; i < 2000; ++i) ++hits[manager.GetFinalRandPos().x];
    // Checked before the lookups below, because operator[] on the map would add a missing key with
    // a count of 0.
    ASSERT_EQ(hits.size(), 2u);
    // An even draw of 2000 has a standard deviation of about 22, so 120 allows more than five of
    // them.
    EXPECT_NEAR(hits[1.0f], 1000, 120);
    EXPECT_NEAR(hits[2.0f], 1000, 120);
  }
}

TEST_F(PoolTest, AllSpotsDrawUsesCircleOffsetsAsTheyAreButOwnSpotAddsPosition) {
  SpawnManager<PoolProbeItem> manager(item, root, 0, SpawnManagmentType::RandAllSpots);
  manager.Spawners = {Find<BaseSpawner>("Arc"), Find<BaseSpawner>("Narrow")};
  // Arc is at x 100, yet each result lies 15 from the origin: this draw does not add the spawner's
  // position. Narrow has no spots to offer, so every result comes from Arc.
  for (int i = 0; i < 50; ++i) EXPECT_NEAR(glm::length(manager.GetFinalRandPos()), 15.0f, 1e-3f);
  auto* arc = Find<CircleSpawner>("Arc");
  for (int i = 0; i < 50; ++i) {
    EXPECT_NEAR(glm::length(arc->GetRandSpot() - glm::vec3(100, 0, 0)), 15.0f, 1e-3f);
  }
}

TEST_F(PoolTest, CircleSpawnerSpreadsSpotsOverTheArcBothEndsIncluded) {
  auto* arc = Find<CircleSpawner>("Arc");
  const auto& spots = arc->BuiltSpots();
  ASSERT_EQ(spots.size(), 30u);
  auto angleOf = [](glm::vec3 v) {
    float a = std::atan2(v.z, v.x) * 180.0f / 3.1415927f;
    // atan2 gives -180 to 180 degrees; the shift turns -150 into 210, so the arc reads as one
    // rising range from 210 to 330.
    return a < 0 ? a + 360.0f : a;
  };
  EXPECT_NEAR(angleOf(spots.front()), 210.0f, 1e-3f);
  EXPECT_NEAR(angleOf(spots.back()), 330.0f, 1e-3f);
  // Thirty spots with one on each end leave 29 gaps, so the step is 120 / 29, about 4.14 degrees.
  EXPECT_NEAR(angleOf(spots[1]) - angleOf(spots[0]), 120.0f / 29.0f, 1e-3f);
  for (auto& s : spots) EXPECT_LT(s.z, 0.0f);
}

TEST_F(PoolTest, NarrowArcLogsItsAnglesAndBuildsNoSpots) {
  EXPECT_TRUE(Log::Contains("maxAngle (101) - minAngle (100) < 2.0 [!!!]"));
  auto* narrow = Find<CircleSpawner>("Narrow");
  EXPECT_TRUE(narrow->BuiltSpots().empty());
  // Without spots the spawner's own draw returns zero, where the manager's draws throw.
  EXPECT_EQ(narrow->GetRandSpot(), glm::vec3(0));
}

}  // namespace
}  // namespace stk
