// A planned clip knows its length before its samples exist; a silent device plays it by that
// length alone and never makes it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/NullAudioDevice.h"

namespace stk {
namespace {

AudioClipData Planned(std::size_t count, std::shared_ptr<int> made, std::size_t gives) {
  AudioClipData clip;
  clip.name = "planned";
  clip.sampleRate = 1000;
  clip.plannedCount = count;
  clip.make = [made, gives](std::size_t) {
    ++*made;
    return std::vector<float>(gives, 0.5f);
  };
  return clip;
}

TEST(PlannedClipTest, SilentDevicePlaysItForItsLengthWithoutMakingIt) {
  auto made = std::make_shared<int>(0);
  const AudioClipData clip = Planned(500, made, 500);
  EXPECT_TRUE(clip.Planned());
  EXPECT_EQ(clip.SampleCount(), 500u);
  EXPECT_FLOAT_EQ(clip.LengthSeconds(), 0.5f);

  NullAudioDevice device;
  const int voice = device.Play(clip, 1.0f, false, 1);
  device.Advance(0.4f);
  EXPECT_TRUE(device.IsPlaying(voice));
  device.Advance(0.2f);
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(*made, 0);
}

TEST(PlannedClipTest, MadeSamplesAlwaysMatchThePlannedCount) {
  // A maker that gives too few or too many cannot make the clip's length a lie.
  for (std::size_t gives : {0u, 10u, 500u, 900u}) {
    auto made = std::make_shared<int>(0);
    const AudioClipData clip = Planned(500, made, gives);
    const std::vector<float> samples = clip.MakeSamples();
    EXPECT_EQ(samples.size(), 500u) << gives;
    EXPECT_EQ(*made, 1);
  }
  AudioClipData held;
  held.samples = {0.1f, 0.2f};
  EXPECT_FALSE(held.Planned());
  EXPECT_EQ(held.SampleCount(), 2u);
  EXPECT_TRUE(held.MakeSamples().empty());
}

}  // namespace
}  // namespace stk
