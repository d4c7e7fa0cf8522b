// The desktop's mouse, wheel and touch input as the gesture code will see it.
#include "platform/input/PointerMapper.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace stk {
namespace {

using Phase = PointerSample::Phase;

// Each test feeds raw mouse, wheel or finger events into mapper_ and checks the samples that come
// out of queue_.
class PointerMapperTest : public ::testing::Test {
 protected:
  // The height is needed to flip y to a bottom-left origin: on 720 rows, y becomes 719 - y, so 0
  // turns into 719 and 10 into 709.
  PointerMapperTest() { mapper_.SetScreenHeight(720); }

  // Steps the mapper by one frame and takes all that is queued, including samples pushed since the
  // last drain. A wheel pinch moves on one phase per call: down, move, up.
  std::vector<PointerSample> Frame() {
    mapper_.BeginFrame();
    return queue_.Drain().pointers;
  }

  // Must stay declared before mapper_, which is built from it; members are initialised in
  // declaration order.
  InputQueue queue_;
  PointerMapper mapper_{queue_};
};

TEST_F(PointerMapperTest, LeftButtonIsPointerZeroWithBottomLeftOrigin) {
  mapper_.MouseMove({100, 100});  // hovering sends nothing: touch screens have no hover
  mapper_.MouseButton(PointerMapper::Button::Left, true, {100, 0});
  mapper_.MouseMove({110, 10});
  mapper_.MouseButton(PointerMapper::Button::Left, false, {110, 10});
  const auto samples = queue_.Drain().pointers;
  ASSERT_EQ(samples.size(), 3u);
  EXPECT_EQ(samples[0].id, 0);
  EXPECT_EQ(samples[0].phase, Phase::Down);
  EXPECT_EQ(samples[0].position, glm::vec2(100, 719));
  EXPECT_EQ(samples[1].phase, Phase::Move);
  EXPECT_EQ(samples[2].phase, Phase::Up);
  EXPECT_EQ(samples[2].position, glm::vec2(110, 709));
}

// Replays a wheel pinch through the same radial sum the gesture code uses.
TEST_F(PointerMapperTest, WheelIsAPinchAroundTheCursorThatNeverLooksLikeATap) {
  for (float notches : {1.0f, -1.0f, 3.0f}) {
    mapper_.MouseWheel(notches, {400, 319});
    const auto down = Frame();
    ASSERT_EQ(down.size(), 2u) << notches;
    EXPECT_EQ(down[0].id, PointerMapper::kWheelPointerA);
    EXPECT_EQ(down[1].id, PointerMapper::kWheelPointerB);
    EXPECT_EQ(down[0].phase, Phase::Down);
    // The two fingers lie evenly about the cursor, whose y of 319 is 719 - 319 = 400 after the
    // flip.
    EXPECT_EQ((down[0].position + down[1].position) * 0.5f, glm::vec2(400, 400));

    const auto move = Frame();
    ASSERT_EQ(move.size(), 2u);
    const glm::vec2 centre = (move[0].position + move[1].position) * 0.5f;
    float radial = 0;
    for (int i = 0; i < 2; ++i) {
      const glm::vec2 r = move[i].position - centre;
      const glm::vec2 delta = move[i].position - down[i].position;
      // Projects each finger's movement on its own direction away from the centre; the division by
      // 2 averages the pair. Spreading gives a positive sum, closing a negative one.
      radial += glm::dot(r, delta) / glm::length(r) / 2.0f;
      // A squared length: each finger has to travel more than about 22 pixels.
      EXPECT_GT(glm::dot(delta, delta), 500.0f) << "tap distance not left";
    }
    EXPECT_FLOAT_EQ(radial, notches * PointerMapper::kWheelStepPixels);
    EXPECT_EQ(move[0].position + move[1].position - down[0].position - down[1].position,
              glm::vec2(0))
        << "a pinch must not pan";

    const auto up = Frame();
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0].phase, Phase::Up);
    // The pinch is over after its three frames and leaves nothing behind for a fourth.
    EXPECT_TRUE(Frame().empty());
  }
}

TEST_F(PointerMapperTest, SmallScrollsAddUpAndWheelTurnsDropTheRest) {
  mapper_.MouseWheel(0.3f, {10, 10});
  EXPECT_TRUE(Frame().empty());  // 12 px would be a tap: wait for more
  // Adds to the 0.3 kept from before: 0.7 of a notch is 28 px, enough to start the pinch.
  mapper_.MouseWheel(0.4f, {10, 10});
  EXPECT_EQ(Frame().size(), 2u);
  // These two frames use up the move and the up, so the next scroll starts with no pinch running.
  Frame();
  Frame();
  mapper_.MouseWheel(0.5f, {10, 10});
  mapper_.MouseWheel(-0.5f, {10, 10});
  EXPECT_TRUE(Frame().empty());
  EXPECT_FALSE(mapper_.WheelPinchActive());
}

TEST_F(PointerMapperTest, RightDragIsAPanPointer) {
  mapper_.MouseButton(PointerMapper::Button::Right, true, {50, 50});
  mapper_.MouseMove({80, 50});
  mapper_.MouseButton(PointerMapper::Button::Right, false, {80, 50});
  mapper_.MouseButton(PointerMapper::Button::Middle, true, {80, 50});
  const auto samples = queue_.Drain().pointers;
  // Four calls, yet three samples, all under the one pan id.
  ASSERT_EQ(samples.size(), 3u);
  for (const auto& s : samples) EXPECT_EQ(s.id, PointerMapper::kPanPointer);
  EXPECT_EQ(samples[1].position, glm::vec2(80, 669));
}

TEST_F(PointerMapperTest, FingersTakeTheLowestFreeIdAndCancelReleasesEverything) {
  mapper_.FingerDown(77, {0, 0});
  // Too large for 32 bits, so platform finger ids need a wider type than the small ids handed out.
  mapper_.FingerDown(12345678901, {10, 0});
  mapper_.FingerUp(77, {0, 0});
  mapper_.FingerDown(5, {20, 0});
  mapper_.FingerMove(999, {0, 0});  // never went down: ignored
  auto samples = queue_.Drain().pointers;
  ASSERT_EQ(samples.size(), 4u);
  EXPECT_EQ(samples[0].id, 1000);
  EXPECT_EQ(samples[1].id, 1001);
  // Finger 77 had 1000 and gave it back on its up, so finger 5 gets 1000 while 1001 is still held.
  EXPECT_EQ(samples[3].id, 1000);

  mapper_.MouseButton(PointerMapper::Button::Left, true, {1, 1});
  mapper_.MouseWheel(2, {1, 1});
  // Puts the wheel fingers down and drains every press so far, so that the next drain holds only
  // what CancelAll sends.
  Frame();
  mapper_.CancelAll();
  samples = queue_.Drain().pointers;
  ASSERT_EQ(samples.size(), 5u);  // mouse, two fingers, two wheel fingers
  for (const auto& s : samples) EXPECT_EQ(s.phase, Phase::Up);
  // The cancelled pinch must not go on to its move and up.
  EXPECT_TRUE(Frame().empty());
}

TEST(InputQueueTest, DrainHandsOverOnceAndKeepsKeysAndQuit) {
  InputQueue queue;
  queue.PushKey(Key::Escape);
  queue.PushKey(Key::F11);
  queue.RequestQuit();
  EXPECT_FALSE(queue.Empty());
  const InputBatch batch = queue.Drain();
  ASSERT_EQ(batch.keys.size(), 2u);
  EXPECT_EQ(batch.keys[1].key, Key::F11);
  EXPECT_TRUE(batch.quitRequested);
  EXPECT_TRUE(queue.Empty());
  // Draining also clears the quit request, so one request is reported once.
  EXPECT_FALSE(queue.Drain().quitRequested);
}

}  // namespace
}  // namespace stk
