// World values are kept between calls and worked out again only when they went stale: the
// kept values must follow every move of the object and of any parent above it, however the
// moves and the looks at them interleave, and the world position asked for alone must be
// the very bits the whole world matrix gives.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "support/EngineFixture.h"

namespace stk {
namespace {

class TransformCacheTest : public test::EngineTest {};

bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What the world values are, worked out from the local values without any kept value.
glm::mat4 FreshWorld(const Transform& t) {
  glm::mat4 local = glm::translate(glm::mat4(1), t.LocalPosition()) *
                    glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1), t.LocalScale());
  return t.Parent() ? FreshWorld(*t.Parent()) * local : local;
}
glm::quat FreshRotation(const Transform& t) {
  return t.Parent() ? FreshRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

TEST_F(TransformCacheTest, KeptWorldValuesFollowEveryMoveInAnyOrderOfLooks) {
  // A walker with parts under a parent, and parts of parts: moves of every level mixed with
  // looks at every level, in a fixed random order.
  Scene* scene = EmptyScene();
  std::vector<Transform*> all;
  SceneObject* town = scene->CreateObject("Town");
  all.push_back(&town->GetTransform());
  for (int i = 0; i < 3; ++i) {
    SceneObject* walker = scene->CreateObject("Walker" + std::to_string(i));
    walker->GetTransform().SetParent(&town->GetTransform());
    all.push_back(&walker->GetTransform());
    for (int j = 0; j < 3; ++j) {
      SceneObject* part = scene->CreateObject("Part");
      part->GetTransform().SetParent(&walker->GetTransform(), false);
      all.push_back(&part->GetTransform());
      SceneObject* tip = scene->CreateObject("Tip");
      tip->GetTransform().SetParent(&part->GetTransform(), false);
      all.push_back(&tip->GetTransform());
    }
  }
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> coord(-20, 20);
  std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1);
  std::uniform_int_distribution<int> what(0, 9);
  for (int step = 0; step < 4000; ++step) {
    Transform& t = *all[pick(rng)];
    switch (what(rng)) {
      case 0:  // on the ground: exact zeros, both signs
        t.SetLocalPosition({coord(rng), step % 2 ? 0.0f : -0.0f, coord(rng)});
        break;
      case 1:
        t.SetPosition({coord(rng), coord(rng), coord(rng)});
        break;
      case 2:
        t.SetLocalRotation(glm::angleAxis(coord(rng), glm::vec3(0, 1, 0)));
        break;
      case 3:
        t.SetRotation(glm::angleAxis(coord(rng), glm::normalize(glm::vec3(1, coord(rng), 2))));
        break;
      case 4:
        t.SetLocalScale(glm::vec3(1.0f + coord(rng) / 40.0f));
        break;
      default: {
        const glm::mat4 world = FreshWorld(t);
        // The position alone first or after the matrix, as callers happen to ask.
        if (step % 3 == 0) {
          ASSERT_EQ(t.LocalToWorld(), world) << "step " << step;
        }
        ASSERT_TRUE(SameBits(t.Position(), glm::vec3(world[3]))) << "step " << step;
        ASSERT_TRUE(SameBits(t.Rotation(), FreshRotation(t))) << "step " << step;
        ASSERT_EQ(t.LocalToWorld(), world) << "step " << step;
        break;
      }
    }
  }
}

TEST_F(TransformCacheTest, APartLookedAtBetweenTwoMovesOfItsWalkerFollowsTheSecond) {
  // The walker's parts are all known stale after its first move; a look at one part makes it
  // fresh again, and the next move must reach it (and its own part) once more.
  Scene* scene = EmptyScene();
  SceneObject* walker = scene->CreateObject("Walker");
  SceneObject* arm = scene->CreateObject("Arm");
  SceneObject* hand = scene->CreateObject("Hand");
  arm->GetTransform().SetParent(&walker->GetTransform(), false);
  hand->GetTransform().SetParent(&arm->GetTransform(), false);
  arm->GetTransform().SetLocalPosition({1, 0, 0});
  hand->GetTransform().SetLocalPosition({0, 0, 1});
  Transform& w = walker->GetTransform();
  w.SetPosition({5, 0, 0});
  w.SetPosition({6, 0, 0});  // its parts are stale already
  EXPECT_EQ(hand->GetTransform().Position(), glm::vec3(7, 0, 1));
  w.SetPosition({8, 0, 0});
  EXPECT_EQ(arm->GetTransform().Position(), glm::vec3(9, 0, 0));
  EXPECT_EQ(hand->GetTransform().Position(), glm::vec3(9, 0, 1));
  w.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_NEAR(hand->GetTransform().Forward().x, 1.0f, 1e-6f);
  w.SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  EXPECT_NEAR(hand->GetTransform().Forward().z, -1.0f, 1e-6f);
  glm::vec3 p = hand->GetTransform().Position();
  EXPECT_NEAR(p.x, 7.0f, 1e-5f);
  EXPECT_NEAR(p.z, -1.0f, 1e-5f);
  // A new part under a walker whose parts were all stale is placed from the walker's values.
  SceneObject* hat = scene->CreateObject("Hat");
  hat->GetTransform().SetParent(&w, false);
  w.SetPosition({0, 2, 0});
  EXPECT_EQ(hat->GetTransform().Position(), glm::vec3(0, 2, 0));
}

}  // namespace
}  // namespace stk
