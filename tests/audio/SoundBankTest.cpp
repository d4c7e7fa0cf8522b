// The game's sounds are added planned and made on first play: what they sound like must not
// change for it. The figures below were taken from the clips as they were made at start-up
// before (count, sum, sum of squares, and three samples of each).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/SoundBank.h"
#include "platform/media/AudioLibrary.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

// Fingerprint of one clip. The sum and the sum of squares cover every sample but not their order,
// so a clip with its samples shuffled would still match them; the three single samples pin values
// to places.
struct Made {
  const char* name;
  // Both the expected length and the base for the three sample places, so a changed length moves
  // those as well.
  std::size_t count;
  double sum, squares;
  float at[3];  // samples count/7, count/2, count-3
};

// Clips are looked up by name, so the order of the rows is free. A clip added to the bank needs a
// row here, or the size check in the test below fails.
const Made kMade[] = {
    {"button_click",
     1764,
     1.05803932,
     34.3952506,
     {0.289452493f, -4.39616599e-07f, -0.00688510202f}},
    {"fail_interaction",
     6615,
     1.55814841,
     170.845063,
     {-0.277446151f, 0.00385898608f, -0.00155378052f}},
    {"success_interaction",
     7717,
     2.30203768,
     183.256188,
     {-0.313734621f, 0.151285142f, -0.050725311f}},
    {"build_start", 8820, 17.9363441, 163.95868, {-0.0986780748f, -0.105421543f, -0.00881332718f}},
    {"build_end", 13230, 2.94126943, 276.773295, {-0.119852662f, 1.91175022e-05f, -0.0396993943f}},
    {"open_menu", 3307, 1.93071139, 48.7777269, {-0.159170583f, -0.101399221f, -0.025949657f}},
    {"melee_hit_1", 4410, 9.14461036, 69.3183188, {-0.102966174f, -0.0107321665f, 0.00337499869f}},
    {"melee_hit_2", 4410, 1.62897765, 71.4429921, {0.261314988f, -0.0308885574f, 0.00248239818f}},
    {"shoot_1", 6615, -0.797143418, 139.698574, {-0.189498201f, -0.0693283975f, 0.00392180728f}},
    {"shoot_2", 6615, 13.3776266, 117.668104, {-0.352350742f, -0.0298184995f, 0.00340306177f}},
    {"zombie_arrr_1",
     19845,
     -31.4680237,
     416.937085,
     {0.0921138823f, -0.376133353f, 4.00876743e-05f}},
    {"zombie_arrr_2",
     19845,
     -31.2794144,
     389.247359,
     {-0.0629911274f, 0.110797465f, -0.000105854851f}},
    {"zombie_die_1", 15435, -48.7281192, 351.498177, {-0.0746385902f, 0.154851735f, 0.137338683f}},
    {"citizen_die_1",
     13230,
     -16.8334462,
     176.246438,
     {-0.238272592f, 2.16627905e-06f, 0.00170082331f}},
    {"music_simple_1",
     176400,
     4.86987926,
     1774.62794,
     {0.149222478f, -0.0760678723f, -0.000508751837f}},
    {"music_simple_2",
     176400,
     3.48519542,
     1774.34168,
     {1.37480383e-05f, 2.46182553e-05f, -0.00144072215f}},
    {"music_zombie_wave_1",
     132300,
     1.57077171,
     1264.24749,
     {0.0720003694f, 9.23184598e-06f, -0.0017688782f}},
};

class SoundBankTest : public test::EngineTest {};

// Runs in two stages: first the clip must know its length and rate while it holds no samples, then
// the samples are made and measured against the table.
TEST_F(SoundBankTest, ClipsArePlannedAndMakeTheSoundsTheyAlwaysMade) {
  SoundBank::AddAll();
  AudioLibrary& library = AudioLibrary::Current();
  // Together with the lookup of each row's name, this catches a clip that has no figures yet.
  ASSERT_EQ(SoundBank::Names().size(), std::size(kMade));
  for (const Made& m : kMade) {
    SCOPED_TRACE(m.name);
    const AudioClipData* clip = library.Find(m.name);
    // Ends the test at a missing clip, because the pointer is used from here on.
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->Planned());  // nothing made at start-up
    EXPECT_TRUE(clip->samples.empty());
    EXPECT_EQ(clip->SampleCount(), m.count);
    EXPECT_EQ(clip->sampleRate, SoundBank::kSampleRate);

    const std::vector<float> samples = clip->MakeSamples();
    // Must stop the test on a mismatch: the places read below are worked out from m.count and
    // would lie outside a shorter clip.
    ASSERT_EQ(samples.size(), m.count);
    double sum = 0, squares = 0;
    for (float v : samples) {
      sum += v;
      // The cast makes the product a double; two floats multiplied would be rounded before they
      // are added up.
      squares += static_cast<double>(v) * v;
    }
    // The tolerance grows with the sum but stays at 1e-5 or more, since sums near zero come from
    // large values cancelling out: shoot_1 at -0.797 gets 1e-5, zombie_die_1 at -48.7 about
    // 4.9e-4.
    EXPECT_NEAR(sum, m.sum, 1e-5 * std::max(1.0, std::abs(m.sum)));
    // Squares cannot cancel out, so a purely relative tolerance is enough: about 3.4e-4 for
    // button_click.
    EXPECT_NEAR(squares, m.squares, 1e-5 * m.squares);
    // Whole-number division picks the places: button_click with 1764 samples is read at 252, 882
    // and 1761.
    EXPECT_NEAR(samples[m.count / 7], m.at[0], 1e-6);
    EXPECT_NEAR(samples[m.count / 2], m.at[1], 1e-6);
    EXPECT_NEAR(samples[m.count - 3], m.at[2], 1e-6);
    // Made again (another device, a later run), noise and all, it is the same clip.
    EXPECT_EQ(clip->MakeSamples(), samples);
  }
}

// A clip added under a bank name before AddAll must win over the planned one.
TEST_F(SoundBankTest, ClipsAlreadyInTheLibraryAreKept) {
  AudioClipData own;
  own.name = "button_click";
  own.sampleRate = 8000;
  // Real samples instead of a plan, which is how the test tells this clip from the bank's own.
  own.samples = {0.25f, -0.25f};
  AudioLibrary::Current().Add(own);
  SoundBank::AddAll();
  const AudioClipData* clip = AudioLibrary::Current().Find("button_click");
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->Planned());
  EXPECT_EQ(clip->samples, own.samples);
}

}  // namespace
}  // namespace stk
