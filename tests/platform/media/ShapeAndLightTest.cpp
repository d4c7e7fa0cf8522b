/*
 * Loads small scenes and checks what a renderer would take from them: a shape's model matrix and
 * colour, the main light, and the lists of drawn shapes and particle effects. Each test loads its
 * own scene, as the fixture sets up none. The lists and the main light are reached through static
 * methods, so they have to follow components that are switched, destroyed or freed with the
 * engine.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/media/Light.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Shape.h"
#include "platform/reflect/SceneFile.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

class ShapeAndLightTest : public test::EngineTest {};

TEST_F(ShapeAndLightTest, ShapeModelPlacesTheUnitMesh) {
  LoadScene(R"([ { "name": "Farm", "position": [10, 0, 0], "rotation": [0, 90, 0], "components": {
      "Shape": { "kind": "cylinder", "size": [2, 4, 2], "color": "#ff0000",
                 "offset": [0, 2, 1] } } } ])");
  const Shape* s = Find<Shape>("Farm");
  MeshInstance m = s->ToMeshInstance();
  EXPECT_EQ(m.kind, ShapeKind::Cylinder);
  // The colour text gives no alpha, which then counts as 1.
  EXPECT_EQ(m.colour, glm::vec4(1, 0, 0, 1));
  // The mesh's top centre (0, 0.5, 0) sits at offset + half height, turned with the object:
  // local (0, 4, 1) turned 90 degrees about y is (1, 4, 0), then moved by (10, 0, 0).
  glm::vec3 top = glm::vec3(m.model * glm::vec4(0, 0.5f, 0, 1));
  EXPECT_NEAR(top.x, 11, 1e-5);
  EXPECT_NEAR(top.y, 4, 1e-5);
  EXPECT_NEAR(top.z, 0, 1e-5);
}

TEST_F(ShapeAndLightTest, UnknownShapeKindIsALoadError) {
  // Loading through SceneFile returns the errors to the test, so the message and its list of
  // allowed kinds can be read.
  SceneLoadResult r = SceneFile::LoadText(
      R"({ "objects": [ { "name": "X", "components": { "Shape": { "kind": "torus" } } } ] })",
      "S.json");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("\"torus\" is not one of box, cylinder, cone, sphere, plane, capsule"),
            std::string::npos)
      << r.errors[0];
}

TEST_F(ShapeAndLightTest, MainLightIsTheFirstActiveOne) {
  EXPECT_EQ(Light::Main(), nullptr);
  LoadScene(R"([
    { "name": "Sun", "rotation": [90, 0, 0], "components": { "Light": { "intensity": 0.8 } } },
    { "name": "Moon", "components": { "Light": { "color": "#8080ff" } } } ])");
  // Ends the test on failure, because the next line goes through the pointer.
  ASSERT_EQ(Light::Main(), Find<Light>("Sun"));
  RenderLight rl = Light::Main()->ToRenderLight();
  EXPECT_FLOAT_EQ(rl.intensity, 0.8f);
  EXPECT_NEAR(rl.direction.y, -1, 1e-5) << "shines along its forward, here straight down";
  FindObject("Sun")->SetActive(false);
  EXPECT_EQ(Light::Main(), Find<Light>("Moon"));
}

// The renderer draws from these lists instead of walking the scene, so they must follow
// every way a shape comes and goes: activation, the enabled flag, destruction, unload.
TEST_F(ShapeAndLightTest, DrawnShapesAreExactlyTheActiveEnabledOnes) {
  auto drawn = [] {
    std::vector<std::string> names;
    for (const Shape* s : Shape::Drawn()) names.push_back(s->Object()->Name());
    // Sorted, so that the checks do not depend on the order of the list.
    std::sort(names.begin(), names.end());
    return names;
  };
  using Names = std::vector<std::string>;
  LoadScene(R"([
    { "name": "A", "components": { "Shape": {} } },
    { "name": "B", "active": false, "components": { "Shape": {} } },
    { "name": "C", "children": [ { "name": "D", "components": { "Shape": {} } } ] },
    { "name": "E", "components": { "Shape": {}, "ParticleEffect": {} } } ])");
  // B is inactive from the start. D counts although its parent C has no shape.
  EXPECT_EQ(drawn(), (Names{"A", "D", "E"}));
  EXPECT_EQ(ParticleEffect::Listed().size(), 1u);

  FindObject("C")->SetActive(false);  // a parent hides its subtree
  FindObject("B")->SetActive(true);
  Find<Shape>("A")->SetEnabled(false);
  // A is off by its own flag and D through its parent, while B has just been switched on.
  EXPECT_EQ(drawn(), (Names{"B", "E"}));
  Find<Shape>("A")->SetEnabled(true);
  FindObject("C")->SetActive(true);
  EXPECT_EQ(drawn(), (Names{"A", "B", "D", "E"}));

  Engine::Get().Destroy(FindObject("E"));
  Frames(1);
  EXPECT_EQ(drawn(), (Names{"A", "B", "D"}));
  // E held the only particle effect, so destroying it has to empty this list as well.
  EXPECT_TRUE(ParticleEffect::Listed().empty());

  Engine::Reset();  // frees the scene without deactivating it
  // Freeing a shape must take it off the list by itself, or the list would keep pointers to freed
  // shapes.
  EXPECT_TRUE(Shape::Drawn().empty());
}

}  // namespace
}  // namespace stk
