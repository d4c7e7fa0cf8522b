#include "platform/store/WalWriteMergeVfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/store/TempDir.h"

namespace stk {
namespace {

// Rows of t in the database at path, read through SQLite's own layer as the next run would.
int CountRows(const std::string& path) {
  sqlite3* db = nullptr;
  int rows = -1;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    rows = sqlite3_column_int(stmt, 0);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// A process that dies the moment a commit returns, closing nothing: what the commit wrote must
// be in the log for the next run. The cases are a commit of one short frame (each set of the
// game) and one whose pages spilled into the log before the commit, so that SQLite writes the
// frames' headers again with new checksums as it commits.
TEST(WalWriteMergeVfsTest, ACommitSurvivesTheProcessDyingRightAfterIt) {
  struct Case {
    const char* name;
    const char* sql;
    int rows;
  };
  const Case cases[] = {
      {"one set", "INSERT INTO t VALUES (1, 'x')", 1},
      {"pages spilled before the commit",
       "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
       "INSERT INTO t SELECT i, printf('%0100d', i) FROM n; UPDATE t SET v = 'x' || v; COMMIT",
       2000},
  };
  ASSERT_NE(WalWriteMergeVfs::Name(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      sqlite3* db = nullptr;
      bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                WalWriteMergeVfs::Name()) == SQLITE_OK &&
                sqlite3_exec(db,
                             "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; "
                             "PRAGMA synchronous=NORMAL; PRAGMA cache_size=5; "
                             "CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)",
                             nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr) == SQLITE_OK;
      _exit(ok ? 0 : 1);  // as a kill: no close, nothing of this process written after
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(CountRows(path), c.rows);
  }
}

}  // namespace
}  // namespace stk
