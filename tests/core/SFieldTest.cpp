/*
 * Checks how a single saved value travels between memory and the preference store. Init ties a
 * field to its key: a stored value is read, a missing one is written from the default. After that
 * SetValue writes and announces, while a change through Ref waits for Save. The tests also cover
 * the stored form of each type, unreadable or out-of-range entries, the list of initialised
 * fields, and the keys that groups of fields get.
 */
#include "core/SField.h"

#include <gtest/gtest.h>

#include "core/AppTestScene.h"
#include "core/PersistentMember.h"
#include "core/SaveData.h"

namespace stk {
// Game records live in namespace stk, where their change events find their bind form.
struct SFieldTestPair {
  int a = 0;
  std::string b;
  // The names given here become the keys of the stored JSON, in this order.
  static void Reflect(RecordBuilder<SFieldTestPair>& r) {
    r.Field("a", &SFieldTestPair::a).Field("b", &SFieldTestPair::b);
  }
};
}  // namespace stk

namespace stk::test {
namespace {

using Pair = SFieldTestPair;

class SFieldTest : public AppTest {};

// The store has no type for booleans or dates: a boolean becomes the integer 1 or 0, a date
// becomes text with the month first and a 24-hour clock. March 4 at 18:05:09.750 is stored as
// 03/04/2026-18:05:09.
TEST_F(SFieldTest, AbsentKeysGetTheirDefaultInTheStoredForm) {
  SField<int> i;
  SField<float> f;
  SField<std::string> s;
  SField<bool> yes, no;
  SField<DateTime> d;
  i.Init("i", 7);
  f.Init("f", 2.5f);
  s.Init("s", "hi");
  yes.Init("yes", true);
  no.Init("no", false);
  d.Init("d", DateTime::FromParts(2026, 3, 4, 18, 5, 9, 750));

  EXPECT_EQ(store->TypeOf("i"), PrefType::Int);
  EXPECT_EQ(store->GetInt("i"), 7);
  EXPECT_EQ(store->TypeOf("f"), PrefType::Float);
  EXPECT_EQ(store->GetFloat("f"), 2.5f);
  EXPECT_EQ(store->GetString("s"), "hi");
  EXPECT_EQ(store->TypeOf("yes"), PrefType::Int);
  EXPECT_EQ(store->GetInt("yes"), 1);
  EXPECT_EQ(store->GetInt("no"), 0);
  EXPECT_EQ(store->GetString("d"), "03/04/2026-18:05:09");
}

// Three values compete for lvl: 1 from the constructor, 9 from Init and 4 from the store, and the
// stored one is used.
TEST_F(SFieldTest, StoredValuesWinOverTheDefaultWithoutAnnouncement) {
  store->SetInt("lvl", 4);
  store->SetString("when", "12/31/2025-23:59:58");
  SField<int> lvl(1);
  SField<DateTime> when;
  int changes = 0;
  // Added before Init, so that an announcement made while loading would be counted.
  lvl.OnChange.AddListener([&](int) { ++changes; });
  lvl.Init("lvl", 9);
  when.Init("when", DateTime::FromParts(2000, 1, 1, 0, 0, 0));
  EXPECT_EQ(lvl.Value(), 4);
  EXPECT_EQ(when.Value(), DateTime::FromParts(2025, 12, 31, 23, 59, 58));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(store->GetInt("lvl"), 4);
}

// Other non-zero numbers read as false. The field begins as true, so the false results must come
// from the stored value.
TEST_F(SFieldTest, OnlyOneReadsBackAsTrue) {
  for (int stored : {1, 0, 2, -1}) {
    store->SetInt("flag", stored);
    SField<bool> flag(true);
    flag.Init("flag");
    EXPECT_EQ(flag.Value(), stored == 1) << stored;
  }
}

TEST_F(SFieldTest, DatesKeepWholeSeconds) {
  SField<DateTime> d;
  d.Init("d");
  d.SetValue(DateTime::FromParts(2026, 1, 2, 18, 5, 9, 750));
  // A second field on the same key shows what was stored, not what the first one still holds in
  // memory.
  SField<DateTime> back;
  back.Init("d");
  EXPECT_EQ(back.Value(), DateTime::FromParts(2026, 1, 2, 18, 5, 9));
}

// Setting an equal value is not skipped: two calls with 3 give two writes and two announcements.
TEST_F(SFieldTest, EveryAssignmentWritesAndAnnounces) {
  SField<float> f;
  f.Init("f");
  std::vector<float> seen;
  f.OnChange.AddListener([&](float v) { seen.push_back(v); });
  // Taken after Init, which writes the missing key itself.
  int before = store->WriteCount();
  f.SetValue(3);
  f.SetValue(3);
  EXPECT_EQ(store->WriteCount() - before, 2);
  EXPECT_EQ(seen, (std::vector<float>{3, 3}));
}

// The warning comes with each assignment to a text field, even of an equal text, but not with
// Init, as the count of 0 after all five shows.
TEST_F(SFieldTest, OnlyTextFieldsWarnOnAssignment) {
  const std::string warning(SField<std::string>::kReferenceWarning);
  SField<int> i;
  SField<float> f;
  SField<bool> b;
  SField<DateTime> d;
  SField<std::string> s;
  i.Init("i");
  f.Init("f");
  b.Init("b");
  d.Init("d");
  s.Init("s");
  i.SetValue(1);
  f.SetValue(1);
  b.SetValue(true);
  d.SetValue(DateTime::FromParts(2026, 1, 1, 0, 0, 0));
  EXPECT_EQ(Log::Count(warning), 0);
  s.SetValue("a");
  s.SetValue("a");
  EXPECT_EQ(Log::Count(warning), 2);
}

TEST_F(SFieldTest, RefChangesAreWrittenByTheNextSave) {
  SField<int> i;
  i.Init("i");
  // Ref gives direct access to the value, so the store knows nothing of the change and still holds
  // the 0 from Init.
  i.Ref() = 5;
  EXPECT_EQ(store->GetInt("i"), 0);
  i.Save();
  EXPECT_EQ(store->GetInt("i"), 5);
}

// A bad entry must not stop the start-up: the error names the key, the default stays, and
// the stored text is left for the player's next change to replace.
TEST_F(SFieldTest, UnreadableEntriesKeepTheDefault) {
  store->SetString("SavedTime", "not a date");
  // Text under a key that is read as a number: the entry exists but has the wrong type.
  store->SetString("Level", "three");
  DateTime fallback = DateTime::FromParts(2026, 1, 1, 0, 0, 0);
  SField<DateTime> d;
  SField<int> level(1);
  d.Init("SavedTime", fallback);
  level.Init("Level");
  EXPECT_EQ(d.Value(), fallback);
  EXPECT_EQ(level.Value(), 1);
  EXPECT_EQ(store->GetString("SavedTime"), "not a date");
  EXPECT_EQ(Log::ErrorCount(), 2);
  bool named = false;
  // Looks for the key in quotes, as the message must say which entry was bad.
  for (auto& l : Log::Captured()) named |= l.text.find("\"SavedTime\"") != std::string::npos;
  EXPECT_TRUE(named);
  // The value equals the one in memory, yet the assignment still replaces the unreadable text.
  d.SetValue(fallback);
  EXPECT_EQ(store->GetString("SavedTime"), "01/01/2026-00:00:00");
}

// An owner keeps its stored values to their range: out of it, the nearest bound is used and
// the key is named once; the entry itself waits for the next assignment.
TEST_F(SFieldTest, ValuesOutsideTheirRangeAreNamedAndKeptToIt) {
  struct IntCase {
    int stored, lo, hi, used;
  };
  // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus sign is applied. The last case is an empty range, with its upper bound below the lower
  // one: the lower bound is used, so 7 becomes 0.
  const IntCase ints[] = {
      {3, 0, 5, 3}, {2147483647, 0, 5, 5}, {-2147483647 - 1, 1, 9, 1}, {0, 0, 0, 0}, {7, 0, -1, 0}};
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.stored);
    // Starts the log afresh for each case, so that the error count and the first message belong to
    // that case.
    Log::StartCapture();
    store->SetInt("n", c.stored);
    SField<int> n;
    n.Init("n", 0);
    // Returns true when the value was already in range, and false when it had to be moved.
    EXPECT_EQ(n.KeepWithin(c.lo, c.hi), c.used == c.stored);
    EXPECT_EQ(n.Value(), c.used);
    // The store still has the old number, because correcting the value in memory writes nothing.
    EXPECT_EQ(store->GetInt("n"), c.stored);
    EXPECT_EQ(Log::ErrorCount(), c.used == c.stored ? 0 : 1);
    if (c.used != c.stored) {
      EXPECT_NE(
          Log::Captured()[0].text.find("Stored value of \"n\" is " + std::to_string(c.stored)),
          std::string::npos)
          << Log::Captured()[0].text;
    }
  }
  store->SetFloat("Food", -100.0f);
  SField<float> food;
  food.Init("Food", 0.0f);
  EXPECT_FALSE(food.KeepWithin(0.0f, 1e15f));
  EXPECT_EQ(food.Value(), 0.0f);

  const DateTime now = DateTime::FromParts(2026, 1, 1, 0, 0, 0);
  store->SetString("1_farm_time", "01/01/2099-00:00:00");
  SField<DateTime> end;
  end.Init("1_farm_time", DateTime::MinValue());
  // Dates are limited the same way: an end time in 2099 is brought back to 15 seconds from now.
  EXPECT_FALSE(end.KeepWithin(DateTime::MinValue(), now.AddSeconds(15)));
  EXPECT_EQ(end.Value(), now.AddSeconds(15));
}

// Without Init there is no key to write under, so the value stays in memory and the store stays
// empty.
TEST_F(SFieldTest, FieldWithoutKeyIsNeverSaved) {
  SField<int> i;
  i.SetValue(3);
  EXPECT_TRUE(store->Keys().empty());
}

TEST_F(SFieldTest, RecordsAreStoredAsJson) {
  SField<Pair> p;
  p.Init("pair");
  p.SetValue(Pair{4, "x"});
  EXPECT_EQ(store->GetString("pair"), R"({"a":4,"b":"x"})");
  SField<Pair> back;
  back.Init("pair");
  EXPECT_EQ(back.Value().a, 4);
  EXPECT_EQ(back.Value().b, "x");
}

// The list holds pointers to the fields, so a field must leave it when it is destroyed or a
// dangling pointer would remain.
TEST_F(SFieldTest, RegistryListsInitialisedFieldsInOrderUntilTheyGo) {
  auto& all = SaveData::AllData();
  // Counted from the size found, so that fields listed earlier do not matter.
  std::size_t base = all.size();
  SField<int> a;
  {
    SField<int> b;
    a.Init("a");
    b.Init("b");
    // A second Init adds a second entry instead of moving the first, which makes three entries for
    // two fields.
    a.Init("a");
    ASSERT_EQ(all.size(), base + 3);
    EXPECT_EQ(all[base], &a);
    EXPECT_EQ(all[base + 1], &b);
    EXPECT_EQ(all[base + 2], &a);
  }
  // Leaving the block destroys b and takes its entry along; both entries of a remain.
  EXPECT_EQ(all.size(), base + 2);
  EXPECT_EQ(a.GetPrefix(), "a");
}

// Members of a sequence get the name, a dash and their index from 0, while a single field gets the
// bare name. A null field is skipped and leaves no key.
TEST_F(SFieldTest, SequenceMembersAreKeyedByIndex) {
  SField<int> x, y, single;
  PersistentMember::Sequence("Extra", {&x, &y}).InitFields();
  PersistentMember::Single("One", &single).InitFields();
  PersistentMember::Single("Nothing", nullptr).InitFields();
  EXPECT_EQ(x.GetPrefix(), "Extra-0");
  EXPECT_EQ(y.GetPrefix(), "Extra-1");
  EXPECT_EQ(single.GetPrefix(), "One");
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Extra-0", "Extra-1", "One"}));
}

}  // namespace
}  // namespace stk::test
