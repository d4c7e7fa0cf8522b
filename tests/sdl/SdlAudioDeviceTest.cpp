// SDL's "disk" audio driver writes the mixed output to a file, so what the device really
// played can be checked without speakers.
#include "platform/core/Log.h"
#include "platform/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace stk {
namespace {

AudioClipData Tone(float seconds, const std::string& name = "tone") {
  AudioClipData clip;
  clip.name = name;
  clip.sampleRate = 22050;  // not the device's rate: the device has to convert
  const int n = static_cast<int>(seconds * clip.sampleRate);
  for (int i = 0; i < n; ++i)
    clip.samples.push_back(0.5f * std::sin(2.0f * 3.14159f * 440.0f * i / clip.sampleRate));
  return clip;
}

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs side by side (two checkouts) off each other's file.
    path_ = ::testing::TempDir() + "stockade_audio_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
            std::to_string(getpid()) + ".raw";
    std::remove(path_.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::remove(path_.c_str());
  }

  // Largest absolute 16-bit sample the device wrote.
  int Peak() const {
    std::ifstream in(path_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const auto s = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                               (static_cast<unsigned char>(bytes[i + 1]) << 8));
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
  }

  std::string path_;
};

TEST_F(SdlAudioDeviceTest, PlayingClipIsHeardAndAMutedGroupIsSilent) {
  {
    SdlAudioDevice device;
    ASSERT_TRUE(device.Opened());
    const int voice = device.Play(Tone(0.3f), 1.0f, false, 1);
    ASSERT_NE(voice, AudioDevice::kNoVoice);
    EXPECT_TRUE(device.IsPlaying(voice));
    SDL_Delay(500);
    EXPECT_FALSE(device.IsPlaying(voice));  // a one-shot ends by itself
  }
  EXPECT_GT(Peak(), 8000);

  {
    SdlAudioDevice device;
    ASSERT_TRUE(device.Opened());
    device.SetGroupVolumeDb(1, AudioDevice::kSilentDb);
    const int voice = device.Play(Tone(0.3f), 1.0f, false, 1);
    EXPECT_TRUE(device.IsPlaying(voice));  // still running, just not heard
    SDL_Delay(400);
  }
  EXPECT_EQ(Peak(), 0);
}

// In the background the voices are held where they are: nothing is heard, a one-shot does
// not run out meanwhile, and it is heard to its end once the app is back.
TEST_F(SdlAudioDeviceTest, PausedVoicesAreSilentAndGoOnWhenResumed) {
  {
    SdlAudioDevice device;
    ASSERT_TRUE(device.Opened());
    device.SetPaused(true);
    const int voice = device.Play(Tone(0.2f), 1.0f, false, 1);
    ASSERT_NE(voice, AudioDevice::kNoVoice);
    SDL_Delay(400);
    EXPECT_TRUE(device.IsPlaying(voice));  // held, not ended
    EXPECT_EQ(Peak(), 0);
    device.SetPaused(false);
    SDL_Delay(400);
    EXPECT_FALSE(device.IsPlaying(voice));
  }
  EXPECT_GT(Peak(), 8000);
}

TEST_F(SdlAudioDeviceTest, PlannedClipIsMadeOnItsFirstPlayAndHeard) {
  auto made = std::make_shared<int>(0);
  AudioClipData planned;
  planned.name = "planned";
  planned.sampleRate = 22050;
  planned.plannedCount = static_cast<std::size_t>(0.2f * 22050);
  planned.make = [made](std::size_t count) {
    ++*made;
    return Tone(static_cast<float>(count) / 22050).samples;
  };
  {
    SdlAudioDevice device;
    ASSERT_TRUE(device.Opened());
    EXPECT_NE(device.Play(planned, 1.0f, false, 1), AudioDevice::kNoVoice);
    EXPECT_NE(device.Play(planned, 1.0f, false, 1), AudioDevice::kNoVoice);
    EXPECT_EQ(*made, 1);  // the device keeps what it converted
    SDL_Delay(400);
  }
  EXPECT_GT(Peak(), 8000);
}

TEST_F(SdlAudioDeviceTest, GroupLevelsApplyToRunningVoicesOfThatGroupOnly) {
  SdlAudioDevice device;
  ASSERT_TRUE(device.Opened());
  const AudioClipData tone = Tone(0.2f);
  const int music = device.Play(tone, 1.0f, true, 0);
  const int sound = device.Play(tone, 1.0f, true, 1);
  device.SetGroupVolumeDb(0, -80.0f);
  EXPECT_FLOAT_EQ(device.GroupVolumeDb(0), -80.0f);
  EXPECT_FLOAT_EQ(device.GroupVolumeDb(1), 0.0f);
  EXPECT_TRUE(device.IsPlaying(music));  // looping, muted
  EXPECT_TRUE(device.IsPlaying(sound));
  device.Stop(sound);
  device.Stop(sound);  // twice is harmless
  EXPECT_FALSE(device.IsPlaying(sound));
  EXPECT_TRUE(device.IsPlaying(music));
  EXPECT_FALSE(device.IsPlaying(AudioDevice::kNoVoice));
  EXPECT_EQ(device.Play(AudioClipData{}, 1.0f, false, 1), AudioDevice::kNoVoice);
}

TEST_F(SdlAudioDeviceTest, WithoutADeviceItLogsOnceAndRunsSilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log::StartCapture();
  SdlAudioDevice device;
  const auto lines = Log::StopCapture();
  EXPECT_FALSE(device.Opened());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("playing silently"), std::string::npos);

  const int voice = device.Play(Tone(0.1f), 1.0f, false, 1);
  EXPECT_NE(voice, AudioDevice::kNoVoice);
  EXPECT_TRUE(device.IsPlaying(voice));
  device.Stop(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
}

}  // namespace
}  // namespace stk
