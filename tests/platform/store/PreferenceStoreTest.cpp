// What every preference store promises, run against the memory store and the file store.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempDir.h"

namespace stk {
namespace {

// Both makers offer the same Make(), which lets the typed suite below run each test body once per
// kind of store.
struct MemoryMaker {
  std::unique_ptr<PreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
};

// The folder belongs to the maker and not to the store, so it has to live at least as long as the
// store opened in it.
struct SqliteMaker {
  TempDir dir;
  std::unique_ptr<PreferenceStore> Make() { return SqlitePreferenceStore::Open(dir.Path()); }
};

template <typename Maker>
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Capture starts before the store is made, so an error logged while opening also counts in the
  // tests that expect none.
  void SetUp() override {
    Log::Reset();
    Log::SetStderr(false);
    Log::StartCapture();
    store_ = maker_.Make();
  }
  void TearDown() override { Log::Reset(); }

  // Members are destroyed in reverse order: the store closes first, and only then does the maker
  // let go of its folder. Swapping these two would pull the folder away from an open store.
  Maker maker_;
  std::unique_ptr<PreferenceStore> store_;
};

using Makers = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(PreferenceStoreTest, Makers);

TYPED_TEST(PreferenceStoreTest, EachTypeReadsBackAsWritten) {
  // The base class depends on the template parameter, so store_ is found only through this->.
  PreferenceStore& s = *this->store_;
  EXPECT_FALSE(s.HasKey("Level"));
  EXPECT_FALSE(s.GetInt("Level").has_value());
  EXPECT_FALSE(s.TypeOf("Level").has_value());

  EXPECT_TRUE(s.SetInt("Level", 3));
  EXPECT_TRUE(s.SetInt("min", INT_MIN));
  EXPECT_TRUE(s.SetInt("max", INT_MAX));
  EXPECT_TRUE(s.SetFloat("Food", 0.1f));
  EXPECT_TRUE(s.SetFloat("big", FLT_MAX));
  // The smallest denormal float, negated. It would come back as zero if a store rounded it to a
  // few decimals or flushed denormals.
  EXPECT_TRUE(s.SetFloat("tiny", -std::numeric_limits<float>::denorm_min()));
  EXPECT_TRUE(s.SetString("LV_1", "01/02/2026-03:04:05"));
  EXPECT_TRUE(s.SetString("empty", ""));
  // An empty key is a key like others, and it is distinct from the empty value stored just above.
  EXPECT_TRUE(s.SetString("", "empty key"));
  EXPECT_TRUE(s.SetString("unicode", "Ferme \xc3\xa0 bl\xc3\xa9 \xf0\x9f\x8c\xbe"));

  EXPECT_EQ(s.GetInt("Level"), 3);
  EXPECT_EQ(s.GetInt("min"), INT_MIN);
  EXPECT_EQ(s.GetInt("max"), INT_MAX);
  EXPECT_EQ(s.GetFloat("Food"), 0.1f);
  EXPECT_EQ(s.GetFloat("big"), FLT_MAX);
  EXPECT_EQ(s.GetFloat("tiny"), -std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(s.GetString("LV_1"), "01/02/2026-03:04:05");
  EXPECT_EQ(s.GetString("empty"), "");
  EXPECT_EQ(s.GetString(""), "empty key");
  EXPECT_EQ(s.GetString("unicode"), "Ferme \xc3\xa0 bl\xc3\xa9 \xf0\x9f\x8c\xbe");
  EXPECT_EQ(s.TypeOf("Level"), PrefType::Int);
  EXPECT_EQ(s.TypeOf("Food"), PrefType::Float);
  EXPECT_EQ(s.TypeOf("LV_1"), PrefType::String);
  EXPECT_FALSE(s.WritesFailing());
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TYPED_TEST(PreferenceStoreTest, AnEntryOfAnotherTypeReadsAsAbsent) {
  PreferenceStore& s = *this->store_;
  s.SetInt("i", 1);
  s.SetFloat("f", 1.0f);
  s.SetString("s", "1");
  // The values 1, 1.0f and "1" would convert into one another easily, which shows that a getter
  // goes by the stored type and does not convert.
  EXPECT_FALSE(s.GetFloat("i").has_value());
  EXPECT_FALSE(s.GetString("i").has_value());
  EXPECT_FALSE(s.GetInt("f").has_value());
  EXPECT_FALSE(s.GetString("f").has_value());
  EXPECT_FALSE(s.GetInt("s").has_value());
  EXPECT_FALSE(s.GetFloat("s").has_value());
  EXPECT_TRUE(s.HasKey("s"));

  // A later set of another type replaces the entry and its type.
  s.SetString("i", "now text");
  EXPECT_EQ(s.TypeOf("i"), PrefType::String);
  EXPECT_FALSE(s.GetInt("i").has_value());
  EXPECT_EQ(s.GetString("i"), "now text");
}

TYPED_TEST(PreferenceStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
  PreferenceStore& s = *this->store_;
  s.SetFloat("Wood", 5.0f);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    // Three bad values under two keys make the six errors expected below. A refusal is reported
    // each time, but it is the caller's value that is wrong, so WritesFailing stays false.
    EXPECT_FALSE(s.SetFloat("Wood", bad));
    EXPECT_FALSE(s.SetFloat("New", bad));
  }
  EXPECT_EQ(s.GetFloat("Wood"), 5.0f);
  EXPECT_FALSE(s.HasKey("New"));
  EXPECT_FALSE(s.WritesFailing());
  EXPECT_EQ(Log::ErrorCount(), 6);
  EXPECT_TRUE(Log::Contains("Refused to store a non-finite float under the key \"Wood\""));
}

TYPED_TEST(PreferenceStoreTest, KeysAndDeletion) {
  PreferenceStore& s = *this->store_;
  s.SetInt("b", 1);
  s.SetInt("a", 2);
  s.SetString("c", "x");
  s.SetInt("a", 3);
  // Keys come back sorted, not in the order b, a, c in which they were set, and setting "a" twice
  // lists it once.
  EXPECT_EQ(s.Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(s.DeleteKey("b"));
  EXPECT_FALSE(s.DeleteKey("b"));
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_EQ(s.Keys(), (std::vector<std::string>{"a", "c"}));
  s.DeleteAll();
  EXPECT_TRUE(s.Keys().empty());
  EXPECT_FALSE(s.HasKey("a"));
}

TEST(MemoryPreferenceStoreTest, FailingWritesStoreNothingUntilTheyWorkAgain) {
  MemoryPreferenceStore s;
  s.SetInt("Level", 1);
  s.SetWritesFail(true);
  EXPECT_FALSE(s.SetInt("Level", 2));
  EXPECT_TRUE(s.WritesFailing());
  EXPECT_EQ(s.GetInt("Level"), 1);
  s.SetWritesFail(false);
  EXPECT_TRUE(s.SetInt("Level", 3));
  EXPECT_FALSE(s.WritesFailing());
  // Only the sets of 1 and 3 count; the refused set of 2 does not.
  EXPECT_EQ(s.WriteCount(), 2);
}

}  // namespace
}  // namespace stk
