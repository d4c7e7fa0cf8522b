/*
 * Plays a particle effect from a loaded scene and follows its particles as time passes, from the
 * first burst until the last one dies. Its child effect joins in unless Play is told otherwise.
 * Playing and emitting are separate states, since live particles keep an effect playing after
 * emission ends.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/media/ParticleEffect.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

class ParticleEffectTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadScene(R"([
      { "name": "Puff", "position": [1, 2, 3], "components": { "ParticleEffect": {
          "duration": 0.5, "burstCount": 10, "rate": 20, "lifetime": 0.4, "speed": 2,
          "spread": 30, "gravity": 0 } },
        "children": [ { "name": "Sparks",
                        "components": { "ParticleEffect": { "burstCount": 3 } } } ] }
    ])");
    puff = Find<ParticleEffect>("Puff");
    sparks = Find<ParticleEffect>("Puff/Sparks");
  }
  ParticleEffect* puff = nullptr;
  ParticleEffect* sparks = nullptr;
};

TEST_F(ParticleEffectTest, BurstFliesWithinTheSpreadAndDiesOut) {
  EXPECT_FALSE(puff->IsPlaying());
  puff->Play();
  // The burst exists as soon as Play returns. No frame has run, so each particle is still at the
  // object's position.
  ASSERT_EQ(puff->Particles().size(), 10u);
  EXPECT_EQ(sparks->Particles().size(), 3u) << "children play along";
  for (const Particle& p : puff->Particles()) {
    EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
    float cosToUp = glm::dot(glm::normalize(p.velocity), glm::vec3(0, 1, 0));
    EXPECT_GE(cosToUp, std::cos(glm::radians(30.0f)) - 1e-4f);
  }
  RunSeconds(0.25);
  EXPECT_TRUE(puff->IsEmitting());
  EXPECT_GT(puff->Particles().size(), 10u) << "the rate adds particles while emitting";
  // At 0.6 s the duration of 0.5 is over, but particles born just before its end live until about
  // 0.9.
  RunSeconds(0.35);
  EXPECT_FALSE(puff->IsEmitting());
  EXPECT_TRUE(puff->IsPlaying()) << "live particles keep it playing";
  RunSeconds(0.5);
  EXPECT_FALSE(puff->IsPlaying());
  EXPECT_TRUE(puff->Particles().empty());
}

TEST_F(ParticleEffectTest, CapStopAndDeactivation) {
  puff->maxParticles = 4;
  puff->Play(false);
  // The cap of 4 cuts the burst of 10 short.
  EXPECT_EQ(puff->Particles().size(), 4u);
  EXPECT_TRUE(sparks->Particles().empty());
  puff->Stop();
  EXPECT_TRUE(puff->IsPlaying());
  FindObject("Puff")->SetActive(false);
  EXPECT_FALSE(puff->IsPlaying());
  puff->Play();  // an inactive effect stays still
  EXPECT_FALSE(puff->IsPlaying());
}

}  // namespace
}  // namespace stk
