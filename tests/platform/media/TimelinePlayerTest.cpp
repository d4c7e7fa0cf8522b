/*
 * Plays a timeline that switches a banner on and off and moves a cart, and checks both at chosen
 * times. Nothing happens before Play; the time then follows scaled game time up to the duration.
 * The stopped event is raised once, whether the play runs out, is stopped or is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/media/TimelinePlayer.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

class TimelinePlayerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoadScene(R"([
      { "name": "Cutscene", "components": { "TimelinePlayer": {
          "duration": 2,
          "activationTracks": [ { "target": "@Banner", "start": 0.5, "end": 1.5 } ],
          "moveTracks": [ { "target": "@Cart", "start": 1, "end": 2,
                            "from": [0, 0, 0], "to": [10, 0, 0] } ]
      } } },
      { "name": "Banner", "active": false },
      { "name": "Cart", "position": [-5, 0, 0] }
    ])");
    player = Find<TimelinePlayer>("Cutscene");
    // Counts how often stopped is raised, so that a repeated event shows up as well as a missing
    // one.
    player->stopped.AddListener([this] { ++stops; });
  }
  TimelinePlayer* player = nullptr;
  int stops = 0;
};

TEST_F(TimelinePlayerTest, TracksFollowTheTimeAndPlayEndsAtTheDuration) {
  SceneObject* banner = FindObject("Banner");
  SceneObject* cart = FindObject("Cart");
  EXPECT_FALSE(player->IsPlaying());
  Frames(5);
  EXPECT_FLOAT_EQ(cart->GetTransform().Position().x, -5) << "nothing moves before Play";

  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_FALSE(banner->ActiveSelf());
  // 0.75 is inside the banner's window of 0.5 to 1.5 but before the cart's start at 1.
  RunSeconds(0.75);
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_FLOAT_EQ(cart->GetTransform().Position().x, -5) << "before its start a move track waits";
  RunSeconds(0.75);  // t = 1.5
  EXPECT_FALSE(banner->ActiveSelf());
  // Halfway between 1 and 2 the cart is halfway to 10. One frame at 60 a second moves it about
  // 0.17, hence the tolerance.
  EXPECT_NEAR(cart->GetTransform().Position().x, 5, 0.2);
  EXPECT_EQ(stops, 0);
  RunSeconds(0.6);
  EXPECT_FALSE(player->IsPlaying());
  // The frames run on to about 2.1, but the time is held at the duration and the cart at its end
  // point.
  EXPECT_DOUBLE_EQ(player->Time(), 2);
  EXPECT_FLOAT_EQ(cart->GetTransform().Position().x, 10);
  EXPECT_EQ(stops, 1);
  RunSeconds(1);
  EXPECT_EQ(stops, 1);
}

TEST_F(TimelinePlayerTest, GameTimeDrivesItAndStopRaisesStoppedOnce) {
  player->Play();
  Time::SetTimeScale(0);
  RunSeconds(5);
  EXPECT_TRUE(player->IsPlaying());
  // No scaled time passes, so the time is exactly 0 and the play does not run out.
  EXPECT_DOUBLE_EQ(player->Time(), 0);
  Time::SetTimeScale(1);
  player->Stop();
  player->Stop();
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(TimelinePlayerTest, DestroyedTargetIsSkipped) {
  Engine::Get().Destroy(FindObject("Cart"));
  Frames(1);
  player->Play();
  RunSeconds(2.5);  // would move the freed cart
  // The lost target costs only its own track: the play still reaches its end and reports it.
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(FindObject("Cart"), nullptr);
}

TEST_F(TimelinePlayerTest, DestroyingThePlayingCutsceneStopsIt) {
  player->Play();
  Frames(3);
  Engine::Get().Destroy(FindObject("Cutscene"));
  Frames(1);
  // Three frames are far short of the 2 s duration, so this event comes from the destruction.
  EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace stk
