// Wall sections: stored health, models, breaking with one alert, repairs, stage-ups.
#include "DefenceLevel.h"
#include "platform/core/StateDump.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"

namespace stk::test {
namespace {

// Section i is the scene object WallB/North/S followed by i, with one child model for standing and
// one for ruined. The helpers read each child's own active flag, so the two can be checked apart:
// a section showing both models, or neither, fails a test.
class WallTest : public DefenceLevelTest {
 protected:
  bool Standing(int i) { return FindObject(Path(i) + "/Up")->ActiveSelf(); }
  bool Ruined(int i) { return FindObject(Path(i) + "/Down")->ActiveSelf(); }
  std::string Path(int i) { return "WallB/North/S" + std::to_string(i); }
};

TEST_F(WallTest, NewLevelSectionsStartRuinedWithoutAlertAndTheFirstStageSetsThemUp) {
  Open(0);
  ASSERT_EQ(walls->Walls.size(), 2u);  // the section under the inactive child is left out
  Frames(2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Section(i)->Health.Value(), 0.0f);
    EXPECT_TRUE(Ruined(i));
    EXPECT_FALSE(Standing(i));
  }
  EXPECT_TRUE(alerts.shown.empty());
  // The last number in a key is the section's index. Two sections give indices 0 and 1, so a key
  // for index 2 would mean the left-out section had been stored too.
  EXPECT_TRUE(store->HasKey("wall_1_0_hp"));
  EXPECT_FALSE(store->HasKey("wall_1_2_hp"));
  RaiseWalls(1);
  EXPECT_EQ(Section(0)->Health.Value(), 100.0f);
  // A missing key reads as -1, which can't be mistaken for a stored health.
  EXPECT_EQ(store->GetFloat("wall_1_1_hp").value_or(-1), 100.0f);
  EXPECT_TRUE(Standing(1));
  EXPECT_TRUE(Log::Contains("OnStageUp S0: 100"));
}

TEST_F(WallTest, BrokenSectionGetsExactlyOneAlertAndTakesNoFurtherHits) {
  Open(0);
  RaiseWalls(1);
  Wall* s = Section(0);
  s->Health.SetValue(3);
  // 3 - 5 would be -2; the health has to stop at 0.
  s->TakeDamage(5);
  EXPECT_EQ(s->Health.Value(), 0.0f);
  EXPECT_TRUE(Ruined(0));
  // These hits land on a section already at 0. If they counted as breaking it again, the alert
  // count below would exceed 1.
  s->TakeDamage(5);
  s->TakeDamage(5);
  Frames(3);
  EXPECT_EQ(alerts.shown[s], 1);
  // count() is used because operator[] on the map would insert an entry for the section being
  // asked about.
  EXPECT_EQ(alerts.shown.count(Section(1)), 0u);
}

// Whatever the store holds after any write is a state the next start can show: a breaking
// hit never leaves a negative health there, and one found there counts as broken.
TEST_F(WallTest, BreakingHitStoresNoNegativeHealthAndANegativeStoredOneIsBroken) {
  // The store is filled before Open, since the sections take their health from it while the level
  // loads. Stage 1 makes the walls built, so a health of 0 or less means broken.
  store->SetInt("1_walls_stage", 1);
  store->SetFloat("wall_1_0_hp", 3);
  store->SetFloat("wall_1_1_hp", -2);
  Open(0);
  EXPECT_EQ(Section(1)->Health.Value(), 0.0f);
  EXPECT_TRUE(Ruined(1));
  Wall* s = Section(0);
  std::vector<float> written;
  // The listener keeps each value the hit announces. A single 0 shows that -2 was not passed on
  // first and corrected afterwards.
  s->Health.OnChange.AddListener([&](float v) { written.push_back(v); });
  s->TakeDamage(5);
  EXPECT_EQ(written, std::vector<float>{0.0f});
  EXPECT_EQ(store->GetFloat("wall_1_0_hp").value_or(-1), 0.0f);
  Frames(2);
  EXPECT_EQ(alerts.shown[Section(1)], 1);
  EXPECT_EQ(alerts.shown[s], 1);
}

TEST_F(WallTest, RepairsComeBackAboveZeroAndStopAtTheMaximum) {
  Open(0);
  RaiseWalls(1);
  Wall* s = Section(0);
  s->Die();
  // Adding nothing leaves the health at 0, so the section must stay ruined; the 50 below is what
  // raises it.
  s->AddHealth(0);
  EXPECT_EQ(s->Health.Value(), 0.0f);
  EXPECT_TRUE(Ruined(0));
  s->AddHealth(50);
  EXPECT_EQ(s->Health.Value(), 50.0f);
  EXPECT_TRUE(Standing(0));
  EXPECT_FALSE(Ruined(0));
  // 50 + 500 would be 550; the health stops at the stage's maximum of 100.
  s->AddHealth(500);
  EXPECT_EQ(s->Health.Value(), 100.0f);
}

TEST_F(WallTest, StageUpRestoresABrokenSectionToTheNewBaseHealth) {
  Open(0);
  RaiseWalls(1);
  Section(1)->Die();
  RaiseWalls(2);
  // Stage 2 has a base health of 140. The section gets all of it, not just the 40 by which the
  // base grew.
  EXPECT_EQ(Section(1)->Health.Value(), 140.0f);
  EXPECT_TRUE(Standing(1));
  EXPECT_FLOAT_EQ(Section(1)->MaxHealth(), 140.0f);
}

TEST_F(WallTest, HealthSurvivesARestartAndABrokenBuiltSectionIsMarkedAgain) {
  store->SetInt("1_walls_stage", 1);
  store->SetFloat("wall_1_0_hp", 35);
  // A stored 0 at stage 1 is a broken section and brings its alert back. The same 0 on walls not
  // yet built, as in the first test, brings none.
  store->SetFloat("wall_1_1_hp", 0);
  Open(0);
  EXPECT_EQ(Section(0)->Health.Value(), 35.0f);
  EXPECT_TRUE(Standing(0));
  EXPECT_TRUE(Ruined(1));
  Frames(2);
  EXPECT_EQ(alerts.shown[Section(1)], 1);
  EXPECT_EQ(alerts.shown.count(Section(0)), 0u);
}

TEST_F(WallTest, CameraLooksAtTheBoxCentreFromTheOffset) {
  Open(0);
  glm::vec3 pos = Section(0)->CameraPos();
  EXPECT_FLOAT_EQ(pos.x, 0.0f);
  EXPECT_FLOAT_EQ(pos.y, 11.0f);
  EXPECT_FLOAT_EQ(pos.z, 30.0f);
}

TEST_F(WallTest, StateDumpListsEverySection) {
  Open(0);
  RaiseWalls(1);
  Section(1)->Die();
  auto dump = StateDump::Build();
  // The key is checked first because operator[] on a non-const json object would add an empty
  // entry instead of failing.
  ASSERT_TRUE(dump.contains("walls"));
  ASSERT_EQ(dump["walls"].size(), 2u);
  EXPECT_EQ(dump["walls"][1]["index"], 1);
  EXPECT_EQ(dump["walls"][1]["path"], "WallB/North/S1");
  EXPECT_EQ(dump["walls"][1]["health"], 0.0);
  EXPECT_EQ(dump["walls"][1]["maxHealth"], 100.0);
  EXPECT_EQ(dump["walls"][1]["broken"], true);
}

// The standing model blocks the way on the navigation mesh. A stage-up that raises a
// broken section closes the breach on the mesh at once, not at the next break or repair.
TEST_F(WallTest, StageUpClosesRestoredBreachesOnTheNavigationMesh) {
  Open(0);
  SceneObject* ground = scene_->CreateObject("Ground");
  auto* surface = ground->AddComponent<NavSurface>();
  surface->size = {60, 60};
  game->navigationSurface = surface;
  SceneObject* up = FindObject(Path(1) + "/Up");
  up->SetLayer(Section(1)->Object()->Layer());
  auto* model = up->AddComponent<BoxCollider>();
  // The box is 2 high and centred 1 above the model's origin, so it reaches from 0 to 2 and stands
  // on the ground.
  model->center = {0, 1, 0};
  model->size = {6, 2, 1};
  const glm::vec3 breach{10, 0, 20};
  // True when the mesh has a point within 0.1 of the breach. The radius is smaller than the
  // model's half depth of 0.5, so free ground beside a standing model isn't taken for an opening.
  auto open = [&] {
    glm::vec3 out;
    return NavWorld::Get().SamplePosition(breach, 0.1f, out);
  };
  walls->Building->StageUp();
  ASSERT_TRUE(Standing(1));
  EXPECT_FALSE(open());
  Section(1)->TakeDamage(1000);
  // The mesh must be seen open here, or the last check would pass without the stage-up having
  // closed anything.
  ASSERT_TRUE(open());
  walls->Building->StageUp();
  EXPECT_TRUE(Standing(1));
  EXPECT_FALSE(open());
}

}  // namespace
}  // namespace stk::test
