/*
 * Checks that a marker lands where its root's forward ray crosses the ground height, and keeps its
 * place when there is no crossing ahead.
 */
#include "ui/world/ToGround.h"

#include "support/EngineFixture.h"

namespace stk::test {
namespace {

class ToGroundTest : public EngineTest {};

TEST_F(ToGroundTest, MarkerSitsWhereTheRayMeetsTheGroundAndStaysForParallelOrAwayRays) {
  // Pitched 90 degrees, the root looks straight down from y 10 and meets the ground at (0, 1, 0).
  LoadScene(R"([ { "name": "Root", "position": [0, 10, 0], "rotation": [90, 0, 0] },
                 { "name": "Marker", "position": [7, 7, 7],
                   "components": { "ToGround": { "forwardRoot": "@Root", "groundY": 1 } } } ])");
  Frames(1);
  glm::vec3 p = FindObject("Marker")->GetTransform().Position();
  EXPECT_NEAR(p.y, 1.0f, 1e-4f);
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  // Level forward never reaches y 1; pitched -90 it points up, away from it.
  for (glm::vec3 euler : {glm::vec3(0, 0, 0), glm::vec3(-90, 0, 0)}) {
    FindObject("Marker")->GetTransform().SetPosition({7, 7, 7});
    FindObject("Root")->GetTransform().SetEulerAngles(euler);
    Frames(1);
    EXPECT_EQ(FindObject("Marker")->GetTransform().Position(), glm::vec3(7, 7, 7));
  }
}

}  // namespace
}  // namespace stk::test
