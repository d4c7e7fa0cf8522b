// Placing a child by world position goes through the parent's inverse, which is kept
// between calls: it must follow every change of the parent and of the parent's parent.
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

#include "support/EngineFixture.h"

namespace stk {
namespace {

class TransformInverseTest : public test::EngineTest {};

TEST_F(TransformInverseTest, WorldPlacementFollowsEveryMoveOfTheParents) {
  Scene* scene = EmptyScene();
  SceneObject* root = scene->CreateObject("Root");
  SceneObject* parent = scene->CreateObject("Parent");
  SceneObject* child = scene->CreateObject("Child");
  parent->GetTransform().SetParent(&root->GetTransform());
  child->GetTransform().SetParent(&parent->GetTransform());
  auto place = [&](glm::vec3 world) {
    child->GetTransform().SetPosition(world);
    return child->GetTransform().Position();
  };
  auto near = [](glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); };

  const glm::vec3 target(3, 1, -2);
  EXPECT_TRUE(near(place(target), target));
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  EXPECT_TRUE(near(place(target), target));
  root->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_TRUE(near(place(target), target));
  parent->GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_TRUE(near(place(target), target));
  // Moved again under a new parent.
  child->GetTransform().SetParent(&root->GetTransform());
  EXPECT_TRUE(near(child->GetTransform().Position(), target));
  EXPECT_TRUE(near(place({-5, 0, 4}), {-5, 0, 4}));
}

}  // namespace
}  // namespace stk
