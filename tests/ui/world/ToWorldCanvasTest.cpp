#include "ui/world/ToWorldCanvas.h"

#include <glm/geometric.hpp>

#include "platform/camera/Camera.h"
#include "support/EngineFixture.h"
#include "ui/world/WorldCanvas.h"

namespace stk::test {
namespace {

class ToWorldCanvasTest : public EngineTest {
 protected:
  void Load(bool follow) {
    LoadScene(std::string(R"([
      { "name": "World", "components": { "Canvas": { "renderMode": "WorldSpace" }, "WorldCanvas": {} } },
      { "name": "Owner", "position": [10, 0, 0],
        "children": [ { "name": "Holder", "position": [0, 3, 0],
                        "children": [ { "name": "Plate", "components": { "ToWorldCanvas": { "follow": )") +
              (follow ? "true" : "false") + R"( } } } ] } ] } ])");
    plate = Find<ToWorldCanvas>("World/Plate");
  }
  ToWorldCanvas* plate = nullptr;
};

TEST_F(ToWorldCanvasTest, IndicatorMovesOntoTheSharedCanvasAndItsHolderGoes) {
  Load(false);
  ASSERT_NE(plate, nullptr);
  Frames(1);
  EXPECT_EQ(FindObject("Owner/Holder"), nullptr);
  EXPECT_EQ(plate->GetTransform().Position(), glm::vec3(10, 3, 0));
  // Not following: the owner moves alone.
  FindObject("Owner")->GetTransform().SetPosition({0, 0, 5});
  Frames(2);
  EXPECT_EQ(plate->GetTransform().Position(), glm::vec3(10, 3, 0));
}

TEST_F(ToWorldCanvasTest, FollowingIndicatorKeepsItsOffsetFromTheOwner) {
  Load(true);
  Frames(1);
  FindObject("Owner")->GetTransform().SetPosition({0, 0, 5});
  Frames(1);
  EXPECT_EQ(plate->GetTransform().Position(), glm::vec3(0, 3, 5));
  plate->Object()->SetActive(false);
  plate->Object()->SetActive(true);
  FindObject("Owner")->GetTransform().SetPosition({1, 0, 1});
  Frames(1);
  EXPECT_EQ(plate->GetTransform().Position(), glm::vec3(1, 3, 1));
}

// A building's plate stands in the scene before the town camera, beside the building's own
// view camera (looking level, at the building's front): it turns to the town camera, the
// one marked main, and not to the first camera it could find.
TEST_F(ToWorldCanvasTest, IndicatorFacesTheTownCameraNotABuildingsView) {
  LoadScene(R"([
      { "name": "World", "components": { "Canvas": { "renderMode": "WorldSpace" }, "WorldCanvas": {} } },
      { "name": "House", "children": [
          { "name": "Holder", "position": [0, 5, 0],
            "children": [ { "name": "Plate", "components": { "ToWorldCanvas": {} } } ] },
          { "name": "View", "position": [0, 0, -4], "components": { "Camera": {} } } ] },
      { "name": "Town", "position": [0, 26, -24], "rotation": [45, 0, 0],
        "components": { "Camera": { "isMain": true } } } ])");
  Frames(1);
  ToWorldCanvas* houses = Find<ToWorldCanvas>("World/Plate");
  ASSERT_NE(houses, nullptr);
  glm::vec3 town = Find<Camera>("Town")->GetTransform().Forward();
  EXPECT_GT(glm::dot(houses->GetTransform().Forward(), town), 0.999f);
}

}  // namespace
}  // namespace stk::test
