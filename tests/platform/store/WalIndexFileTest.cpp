#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempDir.h"
#include "platform/store/WalIndexFile.h"

namespace stk {
namespace {

constexpr int kShared = SQLITE_SHM_LOCK | SQLITE_SHM_SHARED;
constexpr int kExclusive = SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE;
constexpr int kUnShared = SQLITE_SHM_UNLOCK | SQLITE_SHM_SHARED;
constexpr int kUnExclusive = SQLITE_SHM_UNLOCK | SQLITE_SHM_EXCLUSIVE;
constexpr int kWrite = 0, kCheckpoint = 1;
constexpr int kRegion = 32768;

std::unique_ptr<WalIndexFile> OpenIndex(const std::string& db) {
  std::unique_ptr<WalIndexFile> index;
  EXPECT_EQ(WalIndexFile::Open(db, &index), SQLITE_OK);
  return index;
}

class WalIndexFileTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(db_) << ""; }
  TempDir dir_;
  std::string db_ = dir_ / "prefs.sqlite3";
};

// Two connections of one process, each with its own descriptor: they meet each other's locks
// as two programs would.
TEST_F(WalIndexFileTest, LocksAreKeptLongerOnlyWhereOthersStillGetWhatTheyNeed) {
  auto a = OpenIndex(db_);
  auto b = OpenIndex(db_);
  ASSERT_TRUE(a && b);

  // The write lock stays once taken: a second writer is refused until the first closes.
  EXPECT_EQ(a->Lock(kWrite, 1, kExclusive), SQLITE_OK);
  EXPECT_EQ(a->Lock(kWrite, 1, kUnExclusive), SQLITE_OK);
  EXPECT_EQ(a->HeldForTest(kWrite), 2);
  EXPECT_EQ(a->Lock(kWrite, 1, kExclusive), SQLITE_OK);  // found held, no call
  EXPECT_EQ(b->Lock(kWrite, 1, kExclusive), SQLITE_BUSY);

  // A read slot stays shared after SQLite lets it go: others may share it, not move its mark.
  EXPECT_EQ(a->Lock(4, 1, kShared), SQLITE_OK);
  EXPECT_EQ(a->Lock(4, 1, kUnShared), SQLITE_OK);
  EXPECT_EQ(a->HeldForTest(4), 1);
  EXPECT_EQ(b->Lock(4, 1, kExclusive), SQLITE_BUSY);
  EXPECT_EQ(b->Lock(4, 1, kShared), SQLITE_OK);
  // Moving a mark needs the slot alone: refused while b reads there, then an upgrade, and
  // given back as shared.
  EXPECT_EQ(a->Lock(4, 1, kExclusive), SQLITE_BUSY);
  EXPECT_EQ(a->HeldForTest(4), 1);
  EXPECT_EQ(b->Lock(4, 1, kUnShared), SQLITE_OK);
  EXPECT_EQ(b->Lock(5, 1, kShared), SQLITE_OK);  // b's stale slot 4 goes as it takes 5
  EXPECT_EQ(b->HeldForTest(4), 0);
  EXPECT_EQ(a->Lock(4, 1, kExclusive), SQLITE_OK);
  EXPECT_EQ(a->HeldForTest(4), 2);
  EXPECT_EQ(a->Lock(4, 1, kUnExclusive), SQLITE_OK);
  EXPECT_EQ(a->HeldForTest(4), 1);

  // Other locks go at once.
  EXPECT_EQ(a->Lock(kCheckpoint, 1, kExclusive), SQLITE_OK);
  EXPECT_EQ(a->Lock(kCheckpoint, 1, kUnExclusive), SQLITE_OK);
  EXPECT_EQ(a->HeldForTest(kCheckpoint), 0);
  EXPECT_EQ(b->Lock(kCheckpoint, 1, kExclusive), SQLITE_OK);
  EXPECT_EQ(b->Lock(kCheckpoint, 1, kUnExclusive), SQLITE_OK);

  // A range that cannot all be had is not had at all, and what was held before stays held.
  EXPECT_EQ(a->Lock(3, 5, kExclusive), SQLITE_BUSY);  // b reads at slot 5
  EXPECT_EQ(a->HeldForTest(3), 0);
  EXPECT_EQ(a->HeldForTest(4), 1);
  EXPECT_EQ(a->HeldForTest(5), 0);
  EXPECT_EQ(b->Lock(5, 1, kUnShared), SQLITE_OK);
  b->Close(false);
  EXPECT_EQ(a->Lock(3, 5, kExclusive), SQLITE_OK);
  EXPECT_EQ(a->Lock(3, 5, kUnExclusive), SQLITE_OK);
  int held = 0;
  for (int s = 3; s < 8; ++s) held += a->HeldForTest(s) != 0;
  EXPECT_EQ(held, 1);  // one slot kept shared for the next read

  // Closing lets everything go.
  a->Close(false);
  auto c = OpenIndex(db_);
  EXPECT_EQ(c->Lock(kWrite, 1, kExclusive), SQLITE_OK);
  EXPECT_EQ(c->Lock(3, 5, kExclusive), SQLITE_OK);
}

TEST_F(WalIndexFileTest, TheFirstToOpenEmptiesTheFileAndLaterOnesShareIt) {
  auto a = OpenIndex(db_);
  void volatile* p = nullptr;
  EXPECT_EQ(a->Map(0, kRegion, false, &p), SQLITE_OK);
  EXPECT_EQ(p, nullptr);  // not there yet and not asked to grow
  ASSERT_EQ(a->Map(0, kRegion, true, &p), SQLITE_OK);
  ASSERT_NE(p, nullptr);
  std::memcpy(const_cast<void*>(p), "header", 6);
  {
    auto b = OpenIndex(db_);
    void volatile* q = nullptr;
    ASSERT_EQ(b->Map(0, kRegion, false, &q), SQLITE_OK);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(std::memcmp(const_cast<void*>(q), "header", 6), 0);
  }
  a.reset();
  auto c = OpenIndex(db_);
  EXPECT_EQ(c->Map(0, kRegion, false, &p), SQLITE_OK);
  EXPECT_EQ(p, nullptr);  // emptied: what a closed or killed run left is never trusted
  c->Close(true);
  EXPECT_FALSE(std::ifstream(db_ + "-shm").good());
}

// The game writing in one process and another program reading it all the while: every read
// works and sees the values in the order they were set.
TEST_F(WalIndexFileTest, AnotherProgramReadsEveryCommittedSetWhileTheStoreWrites) {
  constexpr int kSets = 4000;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetStderr(false);
    auto store = SqlitePreferenceStore::Open(dir_.Path());
    bool ok = !store->IsMemoryOnly();
    for (int i = 1; ok && i <= kSets; ++i)
      ok = store->SetInt("n", i) && store->SetString("s", std::to_string(i));
    _exit(ok ? 0 : 1);
  }
  sqlite3* db = nullptr;
  int reads = 0, last = 0, status = 0;
  bool done = false, ordered = true;
  std::string failure;
  while (!done) {
    done = waitpid(child, &status, WNOHANG) == child;
    if (!db && sqlite3_open_v2(db_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      db = nullptr;
      continue;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* s = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'n'", -1, &s, nullptr);
    if (rc == SQLITE_ERROR) continue;  // no table yet
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      int n = sqlite3_column_int(s, 0);
      ordered &= n >= last;
      last = n;
      ++reads;
    } else if (rc != SQLITE_DONE && failure.empty()) {
      failure = sqlite3_errmsg(db);
    }
    sqlite3_finalize(s);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(failure, "");
  EXPECT_TRUE(ordered);
  EXPECT_GT(reads, 10);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'n'", -1, &s, nullptr),
      SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), kSets);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

}  // namespace
}  // namespace stk
