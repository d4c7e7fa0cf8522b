#include "platform/store/DatabaseHold.h"

#include <gtest/gtest.h>
#include <signal.h>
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

namespace stk {
namespace {

constexpr int kShared = SQLITE_SHM_LOCK | SQLITE_SHM_SHARED;
constexpr int kExclusive = SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE;
constexpr int kUnShared = SQLITE_SHM_UNLOCK | SQLITE_SHM_SHARED;
constexpr int kUnExclusive = SQLITE_SHM_UNLOCK | SQLITE_SHM_EXCLUSIVE;
constexpr int kWrite = 0;
constexpr int kRegion = 32768;

class DatabaseHoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(db_) << "";
    Log::Reset();
    Log::SetStderr(false);
  }
  void TearDown() override { Log::Reset(); }
  TempDir dir_;
  std::string db_ = dir_ / "prefs.sqlite3";
};

// Reads one integer through SQLite's own layer, as another program would; SQLite's result code
// when that fails.
int ReadInt(const std::string& path, const char* sql, int* value, std::string* error = nullptr) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    *value = sqlite3_column_int(s, 0);
    rc = SQLITE_OK;
  }
  if (error) *error = sqlite3_errmsg(db);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rc;
}

// Two connections of one process: SQLite's locks between them as SQLite's own layer keeps them
// between two programs, with no lock call.
TEST_F(DatabaseHoldTest, TheProcessConnectionsMeetEachOthersLocks) {
  auto a = DatabaseHold::Open(db_);
  auto b = DatabaseHold::Open(db_);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(a->Held() && b->Held());

  // The database file: readers share, one writer, exclusive only alone.
  EXPECT_EQ(a->Lock(SQLITE_LOCK_SHARED), SQLITE_OK);
  EXPECT_EQ(b->Lock(SQLITE_LOCK_SHARED), SQLITE_OK);
  EXPECT_EQ(a->Lock(SQLITE_LOCK_RESERVED), SQLITE_OK);
  EXPECT_EQ(b->Lock(SQLITE_LOCK_RESERVED), SQLITE_BUSY);
  int reserved = 0;
  EXPECT_EQ(b->CheckReservedLock(&reserved), SQLITE_OK);
  EXPECT_EQ(reserved, 1);
  EXPECT_EQ(a->Lock(SQLITE_LOCK_EXCLUSIVE), SQLITE_BUSY);  // b still reads
  EXPECT_EQ(a->LevelForTest(), SQLITE_LOCK_RESERVED);
  EXPECT_EQ(b->Unlock(SQLITE_LOCK_NONE), SQLITE_OK);
  EXPECT_EQ(a->Lock(SQLITE_LOCK_EXCLUSIVE), SQLITE_OK);
  EXPECT_EQ(b->Lock(SQLITE_LOCK_SHARED), SQLITE_BUSY);
  EXPECT_EQ(a->Unlock(SQLITE_LOCK_SHARED), SQLITE_OK);
  EXPECT_EQ(b->Lock(SQLITE_LOCK_SHARED), SQLITE_OK);
  EXPECT_EQ(b->CheckReservedLock(&reserved), SQLITE_OK);
  EXPECT_EQ(reserved, 0);

  // The WAL index: one writer.
  EXPECT_EQ(a->ShmLock(kWrite, 1, kExclusive), SQLITE_OK);
  EXPECT_EQ(b->ShmLock(kWrite, 1, kExclusive), SQLITE_BUSY);
  EXPECT_EQ(a->ShmLock(kWrite, 1, kUnExclusive), SQLITE_OK);
  EXPECT_EQ(b->ShmLock(kWrite, 1, kExclusive), SQLITE_OK);
  EXPECT_EQ(b->ShmLock(kWrite, 1, kUnExclusive), SQLITE_OK);

  // A read slot: shared by readers; its mark moved only by a connection alone there.
  EXPECT_EQ(a->ShmLock(4, 1, kShared), SQLITE_OK);
  EXPECT_EQ(b->ShmLock(4, 1, kShared), SQLITE_OK);
  EXPECT_EQ(b->ShmLock(4, 1, kExclusive), SQLITE_BUSY);
  EXPECT_EQ(a->ShmLock(4, 1, kUnShared), SQLITE_OK);
  EXPECT_EQ(b->ShmLock(4, 1, kExclusive), SQLITE_OK);  // its own shared taken up
  EXPECT_EQ(b->HeldForTest(4), 2);
  EXPECT_EQ(a->ShmLock(4, 1, kShared), SQLITE_BUSY);
  EXPECT_EQ(b->ShmLock(4, 1, kUnExclusive), SQLITE_OK);
  EXPECT_EQ(a->ShmLock(4, 1, kShared), SQLITE_OK);

  // A range that cannot all be had is not had at all.
  EXPECT_EQ(b->ShmLock(3, 5, kExclusive), SQLITE_BUSY);  // a reads at slot 4
  for (int s = 3; s < 8; ++s) EXPECT_EQ(b->HeldForTest(s), 0) << s;
  EXPECT_EQ(a->ShmLock(4, 1, kUnShared), SQLITE_OK);
  EXPECT_EQ(b->ShmLock(3, 5, kExclusive), SQLITE_OK);
  EXPECT_EQ(b->ShmLock(3, 5, kUnExclusive), SQLITE_OK);

  // A connection that closes lets everything of its own go.
  EXPECT_EQ(a->ShmLock(kWrite, 1, kExclusive), SQLITE_OK);
  EXPECT_EQ(a->Lock(SQLITE_LOCK_RESERVED), SQLITE_OK);
  a.reset();
  EXPECT_EQ(b->ShmLock(kWrite, 1, kExclusive), SQLITE_OK);
  EXPECT_EQ(b->Lock(SQLITE_LOCK_EXCLUSIVE), SQLITE_OK);
}

TEST_F(DatabaseHoldTest, TheFirstToMapTheIndexEmptiesItAndTheOthersShareIt) {
  auto a = DatabaseHold::Open(db_);
  ASSERT_TRUE(a && a->Held());
  void volatile* p = nullptr;
  EXPECT_EQ(a->Map(0, kRegion, false, &p), SQLITE_OK);
  EXPECT_EQ(p, nullptr);  // not there yet and not asked to grow
  ASSERT_EQ(a->Map(0, kRegion, true, &p), SQLITE_OK);
  ASSERT_NE(p, nullptr);
  std::memcpy(const_cast<void*>(p), "header", 6);
  {
    auto b = DatabaseHold::Open(db_);
    void volatile* q = nullptr;
    ASSERT_EQ(b->Map(0, kRegion, false, &q), SQLITE_OK);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(std::memcmp(const_cast<void*>(q), "header", 6), 0);
  }
  a.reset();
  // Left as a kill leaves it.
  ASSERT_GE(std::ifstream(db_ + "-shm", std::ios::ate).tellg(), kRegion);
  auto c = DatabaseHold::Open(db_);
  EXPECT_EQ(c->Map(0, kRegion, false, &p), SQLITE_OK);
  EXPECT_EQ(p, nullptr);  // emptied: what a closed or killed run left is never trusted
  EXPECT_EQ(c->Unmap(true), SQLITE_OK);
  EXPECT_FALSE(std::ifstream(db_ + "-shm").good());
}

// The game's store open in one process: another program is refused at once, with SQLite's
// "database is locked", reading or writing; once the game is killed it finds every committed
// set.
TEST_F(DatabaseHoldTest, AnotherProgramIsRefusedAtOnceWhileTheStoreIsOpen) {
  constexpr int kSets = 500;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetStderr(false);
    auto store = SqlitePreferenceStore::Open(dir_.Path());
    bool ok = !store->IsMemoryOnly();
    for (int i = 1; ok && i <= kSets; ++i) ok = store->SetInt("n", i);
    char c = ok ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    for (;;) pause();  // killed while it holds the store
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  int value = 0;
  std::string error;
  EXPECT_EQ(ReadInt(db_, "SELECT value FROM preferences WHERE key = 'n'", &value, &error),
            SQLITE_BUSY);
  EXPECT_EQ(error, "database is locked");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(db_.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "INSERT INTO preferences VALUES ('Other', 'int', 1)", nullptr, nullptr,
                         nullptr),
            SQLITE_BUSY);
  sqlite3_close(db);
  // The store of a second game on the same folder plays its progress read-only: it cannot
  // reach the log, so what it shows may be older, but it writes nothing.
  {
    Log::StartCapture();
    auto second = SqlitePreferenceStore::Open(dir_.Path());
    EXPECT_TRUE(second->WritesFailing());
    EXPECT_FALSE(second->SetInt("n", -1));
    EXPECT_EQ(Log::ErrorCount(), 1);
  }

  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(ReadInt(db_, "SELECT value FROM preferences WHERE key = 'n'", &value), SQLITE_OK);
  EXPECT_EQ(value, kSets);
  EXPECT_EQ(ReadInt(db_, "SELECT count(*) FROM preferences WHERE key = 'Other'", &value),
            SQLITE_OK);
  EXPECT_EQ(value, 0);
}

// Another program with the file open first: the store shares it through SQLite's own locks
// and index, and each sees the other's writes.
TEST_F(DatabaseHoldTest, AProgramThatHadTheFileFirstSharesItWithTheStore) {
  { SqlitePreferenceStore::Open(dir_.Path())->SetInt("Level", 1); }
  int ready[2], go[2], seen[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(seen), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(db_.c_str(), &db);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'Level'", -1, &s, nullptr);
    char c = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == 1 ? 'y' : 'n';
    sqlite3_reset(s);
    (void)!write(ready[1], &c, 1);
    (void)!read(go[0], &c, 1);
    c = sqlite3_step(s) == SQLITE_ROW ? static_cast<char>('0' + sqlite3_column_int(s, 0)) : 'n';
    sqlite3_finalize(s);
    (void)!write(seen[1], &c, 1);
    sqlite3_close(db);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  {
    auto hold = DatabaseHold::Open(db_);
    ASSERT_TRUE(hold);
    EXPECT_FALSE(hold->Held());
  }
  {
    auto store = SqlitePreferenceStore::Open(dir_.Path());
    EXPECT_FALSE(store->WritesFailing());
    EXPECT_EQ(store->GetInt("Level"), 1);
    EXPECT_TRUE(store->SetInt("Level", 7));
    ASSERT_EQ(write(go[1], "g", 1), 1);
    ASSERT_EQ(read(seen[0], &c, 1), 1);
    EXPECT_EQ(c, '7');
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  int value = 0;
  EXPECT_EQ(ReadInt(db_, "SELECT value FROM preferences WHERE key = 'Level'", &value), SQLITE_OK);
  EXPECT_EQ(value, 7);
}

}  // namespace
}  // namespace stk
