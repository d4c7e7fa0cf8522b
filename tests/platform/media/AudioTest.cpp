/*
 * Plays clips through audio sources and the mixer against a NullAudioDevice, which records what it
 * is asked to play and stop, so that tests can read back what reached it. The fixture installs the
 * device as the engine's AudioDevice service and fills the clip library before it loads a scene. A
 * test then drives a source or mixer and checks the device's record, playing count or group
 * levels. The "Music" source plays in group 0, and a source that names no group plays in group 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioLibrary.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {

// Gives a scene object clips to play. The strings in Reflect are the keys the scene text uses, so
// both have to change together.
class ClipHolderForAudioTest : public Component {
  STK_COMPONENT(ClipHolderForAudioTest)
 public:
  static void Reflect(TypeBuilder<ClipHolderForAudioTest>& t) {
    t.Field("ButtonClick", &ClipHolderForAudioTest::ButtonClick)
        .Field("MeleeHit", &ClipHolderForAudioTest::MeleeHit);
  }
  AudioClip ButtonClick;
  std::vector<AudioClip> MeleeHit;
};
STK_REGISTER_COMPONENT(ClipHolderForAudioTest)

namespace {

// At 1000 samples a second the sample count is the length in milliseconds: 0.2 s gives 200
// samples. The cast drops any fraction of a sample.
AudioClipData Tone(const std::string& name, float seconds) {
  AudioClipData clip;
  clip.name = name;
  clip.sampleRate = 1000;
  clip.samples.assign(static_cast<std::size_t>(seconds * 1000), 0.25f);
  return clip;
}

class AudioTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The fixture and the engine share one device, so what components play through the service can
    // be read here.
    device = std::make_shared<NullAudioDevice>();
    Engine::Get().SetService<AudioDevice>(device);
    // "nope" is not added, so the third MeleeHit entry in the scene names a clip the library
    // lacks.
    AudioLibrary::Current().Add(Tone("click", 0.2f));
    AudioLibrary::Current().Add(Tone("theme", 3));
    LoadScene(R"([
      { "name": "Music", "components": {
          "AudioSource": { "clip": "theme", "loop": true, "volume": 0.5,
                           "mixerGroup": "Music" } } },
      { "name": "Sounds", "components": { "AudioSource": {},
          "ClipHolderForAudioTest": { "ButtonClick": "click",
                                      "MeleeHit": ["click", null, "nope"] } } },
      { "name": "Mixer", "components": { "AudioMixer": {} } }
    ])");
    music = Find<AudioSource>("Music");
    sounds = Find<AudioSource>("Sounds");
    clips = Find<ClipHolderForAudioTest>("Sounds");
  }
  std::shared_ptr<NullAudioDevice> device;
  AudioSource* music = nullptr;
  AudioSource* sounds = nullptr;
  ClipHolderForAudioTest* clips = nullptr;
};

TEST_F(AudioTest, ClipsAreNamesResolvedThroughTheLibrary) {
  EXPECT_EQ(clips->ButtonClick.Name(), "click");
  EXPECT_FLOAT_EQ(clips->ButtonClick.Length(), 0.2f);
  ASSERT_EQ(clips->MeleeHit.size(), 3u);
  // A null in the list loads as an empty clip and keeps its slot, so the entries after it keep
  // their indices.
  EXPECT_TRUE(clips->MeleeHit[1].IsEmpty());
  // Being empty is about the name, not the data: an unknown name is not empty, yet its data is
  // null and its length 0.
  EXPECT_FALSE(clips->MeleeHit[2].IsEmpty());
  EXPECT_EQ(clips->MeleeHit[2].Data(), nullptr);
  EXPECT_FLOAT_EQ(clips->MeleeHit[2].Length(), 0);
}

TEST_F(AudioTest, OwnClipLoopsInItsGroupUntilStopped) {
  music->Play();
  ASSERT_EQ(device->Plays().size(), 1u);
  // Copied, so that it stays usable after the second Play below adds to the record.
  const AudioPlayRecord rec = device->Plays()[0];
  EXPECT_EQ(rec.clip, "theme");
  EXPECT_TRUE(rec.loop);
  EXPECT_FLOAT_EQ(rec.gain, 0.5f);
  EXPECT_EQ(rec.group, 0);
  EXPECT_TRUE(music->IsPlaying());
  // The clip lasts 3 s, so after 4 s of looping the position is 4 - 3 = 1, give or take a few
  // frames.
  RunSeconds(4);
  EXPECT_NEAR(music->Time(), 1, 0.05) << "wraps at the clip's length";
  // Playing again replaces the own clip rather than stacking it.
  music->Play();
  EXPECT_EQ(device->Stops(), std::vector<int>{rec.voice});
  EXPECT_EQ(device->PlayingCount(), 1);
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(device->PlayingCount(), 0);
}

TEST_F(AudioTest, OneShotsOverlapAndEndWithTheirLength) {
  sounds->PlayOneShot(clips->ButtonClick, 0.5f);
  // A second one-shot does not replace the first: each gets a voice of its own on the same source.
  sounds->PlayOneShot(clips->ButtonClick);
  ASSERT_EQ(device->Plays().size(), 2u);
  EXPECT_FLOAT_EQ(device->Plays()[0].gain, 0.5f);
  EXPECT_FALSE(device->Plays()[0].loop);
  EXPECT_EQ(device->Plays()[0].group, 1);
  EXPECT_EQ(device->PlayingCount(), 2);
  EXPECT_TRUE(sounds->IsPlaying());
  // This moves the device's clock and not the engine's frames. 0.25 s is past the 0.2 s of both
  // clips, so both voices end without a Stop.
  device->Advance(0.25f);
  EXPECT_FALSE(sounds->IsPlaying());
}

// A day of headless play makes hundreds of thousands of sounds: the record keeps the most
// recent ones in order and stays bounded, and voices still end with their clips.
TEST(NullAudioDeviceTest, RecordKeepsTheLatestPlaysAndStaysBounded) {
  NullAudioDevice device;
  AudioClipData clip = Tone("step", 0.1f);
  // Far more plays than are kept, so old records must be dropped repeatedly for the sizes below to
  // hold.
  const int total = 10 * static_cast<int>(NullAudioDevice::kRecordKept) + 7;
  int last = 0;
  for (int i = 0; i < total; ++i) {
    last = device.Play(clip, 1.0f, false, 1);
    device.Stop(last);
  }
  EXPECT_GE(device.Plays().size(), NullAudioDevice::kRecordKept);
  // The size may swing between the kept count and just under twice that, which leaves room to trim
  // in blocks instead of at each play.
  EXPECT_LT(device.Plays().size(), 2 * NullAudioDevice::kRecordKept);
  EXPECT_LT(device.Stops().size(), 2 * NullAudioDevice::kRecordKept);
  EXPECT_EQ(device.Plays().back().voice, last);
  EXPECT_EQ(device.Stops().back(), last);
  for (std::size_t i = 1; i < device.Plays().size(); ++i) {
    // Voice numbers grow by one with each Play, so a run without gaps shows that only the oldest
    // records were dropped.
    ASSERT_EQ(device.Plays()[i].voice, device.Plays()[i - 1].voice + 1);
  }
  EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_F(AudioTest, MissingClipsPlayNothingAndUnknownNamesAreReportedOnce) {
  sounds->PlayOneShot(clips->MeleeHit[1]);
  sounds->PlayOneShot(clips->MeleeHit[2]);
  sounds->PlayOneShot(clips->MeleeHit[2]);
  sounds->Play();  // its own clip is empty
  EXPECT_TRUE(device->Plays().empty());
  // Two attempts at "nope" leave one line, so a sound missing in a busy scene does not flood the
  // log.
  EXPECT_EQ(Log::Count("Audio clip 'nope' is not in the audio library"), 1);
  // A sound made after the scene loaded is found by name.
  AudioLibrary::Current().Add(Tone("nope", 1));
  // The clip holds a name that is looked up at play time. A result fixed at load would still find
  // nothing here.
  sounds->PlayOneShot(clips->MeleeHit[2]);
  EXPECT_EQ(device->Plays().size(), 1u);
}

TEST_F(AudioTest, DeactivationSilencesTheSource) {
  music->Play();
  sounds->PlayOneShot(clips->ButtonClick);
  FindObject("Music")->SetActive(false);
  FindObject("Sounds")->SetActive(false);
  // No time has passed, so even the 0.2 s one-shot can only have ended through the deactivation.
  EXPECT_EQ(device->PlayingCount(), 0);
}

TEST_F(AudioTest, WithoutADeviceNothingBreaks) {
  // A null pointer takes the device away. Sources must then report that they are not playing, and
  // the mixer still accepts levels.
  Engine::Get().SetService<AudioDevice>(std::shared_ptr<AudioDevice>());
  music->Play();
  sounds->PlayOneShot(clips->ButtonClick);
  EXPECT_FALSE(music->IsPlaying());
  Frames(2);
  music->Stop();
  EXPECT_TRUE(Find<AudioMixer>("Mixer")->SetFloat("Music", -10));
}

TEST_F(AudioTest, MixerParametersSetTheDeviceGroupsInDecibels) {
  auto* mixer = Find<AudioMixer>("Mixer");
  // Any start value other than 0 will do, so that the 0 read back shows GetFloat wrote it.
  float value = 123;
  ASSERT_TRUE(mixer->GetFloat("Music", value));
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_TRUE(mixer->SetFloat("Music", -80));
  EXPECT_TRUE(mixer->SetFloat("Sound", -12.5f));
  EXPECT_FLOAT_EQ(device->GroupVolumeDb(0), -80);
  EXPECT_FLOAT_EQ(device->GroupVolumeDb(1), -12.5f);
  ASSERT_TRUE(mixer->GetFloat("Sound", value));
  EXPECT_FLOAT_EQ(value, -12.5f);

  // A failed GetFloat must leave the caller's variable alone, so the 5 has to survive.
  value = 5;
  EXPECT_FALSE(mixer->GetFloat("Master", value));
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_FALSE(mixer->SetFloat("Master", 0));
  EXPECT_TRUE(Log::Contains("Audio mixer has no exposed parameter 'Master'"));
  // NaN is refused before it reaches the device, so group 1 keeps the -12.5 set earlier.
  EXPECT_FALSE(mixer->SetFloat("Sound", NAN));
  EXPECT_FLOAT_EQ(device->GroupVolumeDb(1), -12.5f);
}

TEST_F(AudioTest, MixerPushesItsLevelsWhenItComesUp) {
  LoadScene(R"([ { "name": "Mixer2", "components": { "AudioMixer": { "parameters": [
      { "name": "MusicVolume", "group": "Music", "value": -20 },
      { "name": "SoundVolume", "group": "Sound", "value": -6 } ] } } } ])",
            "Second");
  // No SetFloat has been called yet: these levels come from the scene's parameters. The group
  // decides where a level goes, so the parameter itself can have another name.
  EXPECT_FLOAT_EQ(device->GroupVolumeDb(0), -20);
  EXPECT_FLOAT_EQ(device->GroupVolumeDb(1), -6);
  EXPECT_TRUE(Find<AudioMixer>("Mixer2")->SetFloat("MusicVolume", -3));
  EXPECT_FLOAT_EQ(device->GroupVolumeDb(0), -3);
}

}  // namespace
}  // namespace stk
