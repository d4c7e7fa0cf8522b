#include "ui/world/ToWorldCanvas.h"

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

}  // namespace
}  // namespace stk::test
