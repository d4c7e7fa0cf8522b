#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/media/Light.h"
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
  EXPECT_EQ(m.colour, glm::vec4(1, 0, 0, 1));
  // The mesh's top centre (0, 0.5, 0) sits at offset + half height, turned with the object:
  // local (0, 4, 1) turned 90 degrees about y is (1, 4, 0), then moved by (10, 0, 0).
  glm::vec3 top = glm::vec3(m.model * glm::vec4(0, 0.5f, 0, 1));
  EXPECT_NEAR(top.x, 11, 1e-5);
  EXPECT_NEAR(top.y, 4, 1e-5);
  EXPECT_NEAR(top.z, 0, 1e-5);
}

TEST_F(ShapeAndLightTest, UnknownShapeKindIsALoadError) {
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
  ASSERT_EQ(Light::Main(), Find<Light>("Sun"));
  RenderLight rl = Light::Main()->ToRenderLight();
  EXPECT_FLOAT_EQ(rl.intensity, 0.8f);
  EXPECT_NEAR(rl.direction.y, -1, 1e-5) << "shines along its forward, here straight down";
  FindObject("Sun")->SetActive(false);
  EXPECT_EQ(Light::Main(), Find<Light>("Moon"));
}

}  // namespace
}  // namespace stk
