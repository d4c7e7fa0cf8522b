// What the window draws is gathered from the live scene: shapes, particle bursts and light.
#include "app/FrameBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/SceneObject.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Shape.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

class FrameBuilderTest : public test::EngineTest {};

TEST_F(FrameBuilderTest, BurstIsDrawnAsShrinkingFadingParticlesThenGone) {
  LoadScene(R"([
    { "name": "House", "components": { "Shape": { "color": "#ff0000" } } },
    { "name": "Puff", "position": [0, 2, 0], "components": { "ParticleEffect": {
        "burstCount": 8, "duration": 0.1, "lifetime": 0.5, "size": 0.4, "gravity": 0,
        "color": "#e8e0c8" } } } ])");
  std::vector<MeshInstance> meshes;
  FrameBuilder::CollectParticles(meshes);
  EXPECT_TRUE(meshes.empty()) << "nothing before the effect plays";

  Find<ParticleEffect>("Puff")->Play();
  FrameBuilder::CollectParticles(meshes);
  ASSERT_EQ(meshes.size(), 8u);
  const float firstSize = glm::length(glm::vec3(meshes[0].model[0]));
  EXPECT_NEAR(firstSize, 0.4f, 1e-4);
  EXPECT_FLOAT_EQ(meshes[0].colour.a, 1.0f);

  Frames(15);  // a quarter of a second: alive, smaller and fainter
  meshes.clear();
  FrameBuilder::CollectParticles(meshes);
  ASSERT_EQ(meshes.size(), 8u);
  EXPECT_LT(glm::length(glm::vec3(meshes[0].model[0])), firstSize);
  EXPECT_LT(meshes[0].colour.a, 1.0f);

  Frames(30);  // past every lifetime
  meshes.clear();
  FrameBuilder::CollectParticles(meshes);
  EXPECT_TRUE(meshes.empty());
  FrameBuilder::CollectShapes(meshes);
  EXPECT_EQ(meshes.size(), 1u) << "the house stays";
}

TEST_F(FrameBuilderTest, NightDimsAmbientAndSkyButNotADaylitFrame) {
  RenderFrame day, night;
  day.light.intensity = 1.15f;
  night.light.intensity = 0.3f;
  const RenderFrame before = day;
  FrameBuilder::DimForNight(day);
  FrameBuilder::DimForNight(night);
  EXPECT_EQ(day.light.ambient, before.light.ambient);
  EXPECT_EQ(day.clearColour, before.clearColour);
  EXPECT_LT(night.light.ambient.r, 0.5f * before.light.ambient.r);
  EXPECT_LT(night.clearColour.g, 0.6f * before.clearColour.g);
  EXPECT_GT(night.light.ambient.b, night.light.ambient.r) << "moonlight is a little blue";
}

// Figures move by their animator's state: the walk bobs and swings the legs in turn, death
// lays the body down, standing still leaves every part where the scene puts it.
TEST_F(FrameBuilderTest, FiguresArePosedByTheirAnimatorState) {
  LoadScene(R"([ { "name": "Walker", "position": [3, 0, 0], "components": { "Animator": {
      "clips": [ { "name": "idle", "length": 1, "loop": true },
                 { "name": "walk", "length": 1, "loop": true }, { "name": "die", "length": 1 } ],
      "states": [ { "name": "Idle", "clip": "idle" }, { "name": "Move", "clip": "walk" },
                  { "name": "Die", "clip": "die" } ] } },
    "children": [ { "name": "Body", "position": [0, 0.8, 0], "components": { "Shape": {} } },
                  { "name": "ArtLegL", "position": [-0.2, 0.25, 0], "components": { "Shape": {} } },
                  { "name": "ArtLegR", "position": [0.2, 0.25, 0], "components": { "Shape": {} } } ] } ])");
  auto at = [](const std::string& name) {
    std::vector<MeshInstance> meshes;
    FrameBuilder::CollectShapes(meshes);
    const auto& shapes = Shape::Drawn();
    for (std::size_t i = 0; i < shapes.size(); ++i)
      if (shapes[i]->Object()->Name() == name) return glm::vec3(meshes[i].model[3]);
    return glm::vec3(-99);
  };
  Animator* animator = Find<Animator>("Walker");
  Frames(10);
  EXPECT_EQ(at("Body"), glm::vec3(3, 0.8f, 0)) << "idle: as placed";

  animator->Play("Move");
  Frames(10);  // a sixth of a second into the stride
  EXPECT_GT(at("Body").y, 0.8f + 0.01f) << "the walk lifts the body";
  EXPECT_GT(at("ArtLegL").z * at("ArtLegR").z, -1.0f);
  EXPECT_LT(at("ArtLegL").z * at("ArtLegR").z, 0.0f) << "one leg forward, the other back";

  animator->Play("Die");
  Frames(40);
  EXPECT_LT(at("Body").y, 0.2f) << "fallen";
  EXPECT_NEAR(at("Body").x, 3.0f, 1e-4) << "falls where it stood";
}

// The citizen template's animator tells every activity and every gait apart: each idle type
// (work, eat, sleep, ...) and each move type (carry, sick, run, ...) poses the figure's parts
// differently from all the others. The figure is the template's own animator and shaped
// parts, read from the level's part file.
TEST_F(FrameBuilderTest, EveryCitizenActivityAndGaitLooksDifferent) {
  std::ifstream in(std::string(STOCKADE_DATA_DIR) + "/scenes/Level_1/citizen.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string part = text.str();
  nlohmann::json citizen = nlohmann::json::parse(part.substr(part.find('{')))["objects"][0];
  nlohmann::json figure = {{"name", "Figure"},
                           {"components", {{"Animator", citizen["components"]["Animator"]}}},
                           {"children", nlohmann::json::array()}};
  for (const auto& child : citizen["children"]) {
    if (!child.contains("components") || !child["components"].contains("Shape")) continue;
    nlohmann::json shaped = child;
    shaped["active"] = true;  // the held things too, to see where each pose carries them
    shaped.erase("children");
    figure["children"].push_back(shaped);
  }
  LoadScene(nlohmann::json::array({figure}).dump());
  Animator* animator = Find<Animator>("Figure");
  ASSERT_NE(animator, nullptr);
  // Where every part stands at three moments of the clip.
  auto looks = [&]() {
    std::vector<float> all;
    for (int sample = 0; sample < 3; ++sample) {
      Frames(7);
      std::vector<MeshInstance> meshes;
      FrameBuilder::CollectShapes(meshes);
      for (const MeshInstance& m : meshes) {
        for (int c = 0; c < 4; ++c) {
          for (int r = 0; r < 3; ++r) all.push_back(m.model[c][r]);
        }
      }
    }
    return all;
  };
  auto apart = [](const std::vector<float>& a, const std::vector<float>& b) {
    float most = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      most = std::max(most, std::abs(a[i] - b[i]));
    return most;
  };
  struct Kind {
    int state;
    const char* param;
    int count;
  };
  for (const Kind& kind : {Kind{0, "IdleType", 10}, Kind{1, "MoveType", 5}}) {
    std::vector<std::vector<float>> seen;
    for (int type = 0; type < kind.count; ++type) {
      animator->SetInteger("State", kind.state);
      animator->SetInteger(kind.param, type);
      Frames(2);
      EXPECT_NE(animator->CurrentStateName(), kind.state == 0 ? "Idle" : "Move")
          << kind.param << " " << type << " has no state of its own";
      seen.push_back(looks());
      for (int other = 0; other < type; ++other) {
        EXPECT_GT(apart(seen[other], seen.back()), 0.05f)
            << kind.param << " " << other << " and " << type << " look the same";
      }
    }
  }
}

}  // namespace
}  // namespace stk
