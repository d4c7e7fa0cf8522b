/*
 * Opens the SQLite store on a folder made for each test and checks both its answers and what
 * reaches the disk: ordinary sets, files left by a kill, damaged files, a file locked by another
 * process and writes that fail. Tests usually prepare the files, often through a raw connection,
 * then open the store and look at its values, the number of logged errors and the names in the
 * folder. An open store shuts other connections out of its file, so raw access comes before it
 * opens or after it closes, except where the refusal itself is tested or a copy is read.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempDir.h"

namespace stk {
namespace {
namespace fs = std::filesystem;

// The fixture hands this fixed clock to the store, which makes the name of a file moved aside
// predictable: 03:04:05 on 2 January 2026 gives the 20260102T030405Z in kBrokenName. Change the
// two together.
DateTime BreakTime() { return DateTime::FromParts(2026, 1, 2, 3, 4, 5); }
constexpr const char* kBrokenName = "prefs.sqlite3.broken-20260102T030405Z";

// A file that cannot be opened reads as an empty string, and LogStarts relies on this while there
// is no log yet.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next call opens it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A second connection, as another tool would open the file.
class Raw {
 public:
  // SQLite creates a missing file but does not read an existing one here, so a lock or damage
  // shows up only at the first statement.
  explicit Raw(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~Raw() { sqlite3_close(db_); }
  // A failed ASSERT returns from this function only; the calling test carries on.
  void Exec(const std::string& sql) {
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << err;
  }
  // For statements that are expected to fail. No busy timeout is set on this connection, so a lock
  // gives SQLITE_BUSY at once.
  int TryExec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  }
  // The value is bound because SQL text has no literal for NaN. The strings are bound as
  // SQLITE_STATIC, so they must stay valid until the statement is finalized.
  void InsertDouble(const char* key, const char* type, double value) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO preferences VALUES (?1, ?2, ?3)", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC);
    sqlite3_bind_double(s, 3, value);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
  }
  // Gives the first column of the first row in SQLite's own text form, so a stored real 2 reads as
  // "2.0". No row, a NULL and a statement that does not prepare all give an empty string.
  std::string Text(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
    std::string out;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Reset();
    Log::SetStderr(false);
    Log::StartCapture();
  }
  void TearDown() override { Log::Reset(); }

  std::unique_ptr<SqlitePreferenceStore> Open() {
    return SqlitePreferenceStore::Open(dir_.Path(), BreakTime);
  }
  std::string DbPath() const { return dir_ / "prefs.sqlite3"; }

  // A store with enough entries to span several pages, closed again.
  void MakeFullStore() {
    // The values alone take 80,000 bytes, so halving the file or scribbling past its first page
    // hits real data. The store closes on return, which leaves the file free to be damaged.
    auto store = Open();
    for (int i = 0; i < 2000; ++i)
      store->SetString("key_" + std::to_string(i), std::string(40, 'v'));
  }

  TempDir dir_;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopeningAndOtherToolsSeeTheFixedTable) {
  {
    auto store = Open();
    EXPECT_EQ(store->Path(), DbPath());
    EXPECT_FALSE(store->IsMemoryOnly());
    store->SetInt("Level", 2);
    store->SetFloat("Food", 12.5f);
    store->SetString("SavedTime", "01/01/2026-00:00:00");
    // The game holds the file while the store is open: others are refused, reading too.
    Raw raw(DbPath());
    EXPECT_EQ(raw.TryExec("SELECT * FROM preferences"), SQLITE_BUSY);
    EXPECT_EQ(raw.TryExec("INSERT INTO preferences VALUES ('Other', 'int', 1)"), SQLITE_BUSY);
  }
  {
    // Written through, in SQLite's own format and table.
    Raw raw(DbPath());
    EXPECT_EQ(raw.Text("SELECT value FROM preferences WHERE key = 'Level'"), "2");
    EXPECT_EQ(raw.Text("SELECT type FROM preferences WHERE key = 'Food'"), "float");
    EXPECT_EQ(raw.Text("SELECT type FROM preferences WHERE key = 'Level'"), "int");
    EXPECT_EQ(raw.Text("SELECT type FROM preferences WHERE key = 'SavedTime'"), "string");
    // SQLite keeps the text of the CREATE statement, so this compares the table's definition
    // literally and not just its columns.
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE name = 'preferences'"),
              SqlitePreferenceStore::kCreateTable);
    // WAL mode is recorded in the database file, which is why a new connection reports it without
    // having set it.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    // The store's own connection skips the type check; every other writer still meets it.
    EXPECT_EQ(raw.TryExec("INSERT INTO preferences VALUES ('Odd', 'double', 1.5)"),
              SQLITE_CONSTRAINT);
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("Level"), 2);
  EXPECT_EQ(store->GetFloat("Food"), 12.5f);
  EXPECT_EQ(store->GetString("SavedTime"), "01/01/2026-00:00:00");
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(SqlitePreferenceStoreTest, FilesLeftAsAKilledRunLeavesThemHoldEveryLastValue) {
  // The database and its log copied while the store is open and never checkpointed, as a
  // kill leaves them: every set is found, one-page ones and ones spanning several pages.
  auto store = Open();
  // Without automatic checkpoints the log keeps the sets made below instead of handing them to the
  // database file.
  ASSERT_EQ(
      sqlite3_exec(store->Connection(), "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr),
      SQLITE_OK);
  // The 400 sets go round 23 keys, and every fifth writes a string of 100 + 37 * i bytes, up to
  // 14,715 at i = 395. As 23 and 5 share no factor, a key changes between text and float over the
  // run.
  for (int i = 0; i < 400; ++i) {
    std::string key = "k" + std::to_string(i % 23);
    if (i % 5 == 0) {
      store->SetString(key, std::string(static_cast<std::size_t>(100 + 37 * i), 'a' + i % 26));
    } else {
      store->SetFloat(key, 0.25f * static_cast<float>(i));
    }
  }
  TempDir copy;
  // The -shm index is not copied, since SQLite rebuilds it from the log when the copy is opened.
  for (const char* suffix : {"", "-wal"})
    fs::copy_file(DbPath() + suffix, copy / (std::string("prefs.sqlite3") + suffix));
  ASSERT_GT(fs::file_size(copy / "prefs.sqlite3-wal"), 400u * 1024u);
  Raw raw(copy / "prefs.sqlite3");
  EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
  for (int k = 0; k < 23; ++k) {
    int last = 0;
    // Finds the last set that hit this key. Key k0 was last set at i = 391, to the float 97.75,
    // and k4 at i = 395, to a string.
    for (int i = 0; i < 400; ++i) last = i % 23 == k ? i : last;
    std::string where = " FROM preferences WHERE key = 'k" + std::to_string(k) + "'";
    if (last % 5 == 0) {
      EXPECT_EQ(raw.Text("SELECT length(value)" + where), std::to_string(100 + 37 * last)) << k;
    } else {
      // The expected number goes through SQLite as well so that both sides are formatted alike:
      // std::to_string would write 97.750000 where SQLite writes 97.75.
      EXPECT_EQ(raw.Text("SELECT value" + where), raw.Text("SELECT " + std::to_string(0.25 * last)))
          << k;
    }
  }
}

// The log's header counts the times the log started again from its beginning (bytes 12 to
// 15, big-endian); it is written with the first frame after each start.
std::uint32_t LogStarts(const std::string& walPath) {
  std::string head = ReadFile(walPath).substr(0, 16);
  // A log that is missing or still too short for these bytes counts as not started again.
  if (head.size() < 16) return 0;
  std::uint32_t n = 0;
  // The first byte weighs most: bytes 0, 0, 1, 2 give 258.
  for (int i = 12; i < 16; ++i)
    n = (n << 8) | static_cast<unsigned char>(head[static_cast<std::size_t>(i)]);
  return n;
}

// The log is folded back on a worker while sets keep coming as fast as they can: it starts
// again from its beginning instead of growing, and a closed store leaves no log behind. How
// soon it starts again depends on how fast the disk syncs, so sets keep coming until it has
// (30 s at the most; a log that is never folded back grows by a page a set for ever).
TEST_F(SqlitePreferenceStoreTest, TheLogIsFoldedBackWhileSetsKeepComing) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int sets = 0;
  {
    auto store = Open();
    // One key is set over and over, so the table stays small while the log takes in each set.
    for (; sets < 5000; ++sets) ASSERT_TRUE(store->SetFloat("TTLW_1", static_cast<float>(sets)));
    while (LogStarts(DbPath() + "-wal") == 0 && std::chrono::steady_clock::now() < until) {
      // The old value of sets is stored and then counted up, as in the loop above, so after either
      // loop the last stored value is sets - 1.
      ASSERT_TRUE(store->SetFloat("TTLW_1", static_cast<float>(sets++)));
    }
    EXPECT_GT(LogStarts(DbPath() + "-wal"), 0u);
    EXPECT_EQ(store->GetFloat("TTLW_1"), static_cast<float>(sets - 1));
  }
  // The store was closed at the end of the block above; this check would mean nothing with it
  // still open.
  EXPECT_FALSE(fs::exists(DbPath() + "-wal"));
  EXPECT_EQ(Raw(DbPath()).Text("SELECT value FROM preferences WHERE key = 'TTLW_1'"),
            std::to_string(sets - 1) + ".0");
}

TEST_F(SqlitePreferenceStoreTest, MissingSaveDirectoryIsCreated) {
  std::string nested = dir_ / "a/b/stockade";
  auto store = SqlitePreferenceStore::Open(nested);
  EXPECT_TRUE(store->SetInt("Level", 1));
  EXPECT_TRUE(fs::exists(nested + "/prefs.sqlite3"));
}

TEST_F(SqlitePreferenceStoreTest, RowsThatHoldNoValidValueReadAsAbsent) {
  // The temporary store closes at once. It leaves the table behind and the file free for the raw
  // connection.
  Open();
  {
    Raw raw(DbPath());
    // These rows pass the table's check because their type names are valid; only the values are
    // wrong. 1099511627776 is 2 to the power 40, and -2147483649 is one below INT_MIN.
    raw.Exec(
        "INSERT INTO preferences VALUES "
        "('int_text', 'int', 'abc'), ('int_real', 'int', 3.5), ('int_huge', 'int', 1099511627776),"
        "('int_low', 'int', -2147483649), ('int_null', 'int', NULL), ('int_blob', 'int', x'01'),"
        "('float_text', 'float', 'x'), ('float_whole', 'float', 3),"
        "('string_int', 'string', 42), ('string_null', 'string', NULL)");
    raw.InsertDouble("float_inf", "float", std::numeric_limits<double>::infinity());
    raw.InsertDouble("float_ninf", "float", -std::numeric_limits<double>::infinity());
    // SQLite stores a bound NaN as NULL, so this row covers a missing value under the float type.
    raw.InsertDouble("float_nan", "float", std::numeric_limits<double>::quiet_NaN());
    // Finite as a double but far beyond FLT_MAX, so it has no finite float to be read as.
    raw.InsertDouble("float_huge", "float", 1e300);
  }
  auto store = Open();
  for (const char* key : {"int_text", "int_real", "int_huge", "int_low", "int_null", "int_blob"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store->HasKey(key));
    EXPECT_EQ(store->TypeOf(key), PrefType::Int);
    EXPECT_FALSE(store->GetInt(key).has_value());
  }
  for (const char* key : {"float_text", "float_inf", "float_ninf", "float_nan", "float_huge"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store->HasKey(key));
    EXPECT_FALSE(store->GetFloat(key).has_value());
  }
  // A whole number is accepted for a float, while int_real with 3.5 above is refused for an int.
  EXPECT_EQ(store->GetFloat("float_whole"), 3.0f);
  EXPECT_FALSE(store->GetString("string_int").has_value());
  EXPECT_FALSE(store->GetString("string_null").has_value());
  EXPECT_EQ(Log::ErrorCount(), 0);
}

struct DamageCase {
  const char* name;
  void (*damage)(const std::string& dbPath);
};

// The seed is fixed and the standard defines the generator's output, so the damage is the same on
// each run. The size of 8192 is checked again in the test on name collisions.
void RandomBytes(const std::string& path) {
  std::mt19937 gen(5);
  std::string bytes(8192, '\0');
  for (char& c : bytes) c = static_cast<char>(gen());
  WriteFile(path, bytes);
}
void ShortText(const std::string& path) { WriteFile(path, "not a database"); }
void TruncatedHalf(const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }
// A SQLite header is 100 bytes long, so this cuts the file off inside it.
void TruncatedHeader(const std::string& path) { fs::resize_file(path, 60); }
// Starts past the first 4096-byte page, which keeps the file header and the schema readable. The
// damage is found only by looking at the later pages.
void ScribbledPages(const std::string& path) {
  std::string bytes = ReadFile(path);
  for (size_t i = 4096 + 16; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(0xA5);
  WriteFile(path, bytes);
}
// A sound SQLite file whose table has no type column. The old file is removed first so that Raw
// creates a new one.
void WrongShape(const std::string& path) {
  fs::remove(path);
  Raw(path).Exec("CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT)");
}
void WrongColumnType(const std::string& path) {
  fs::remove(path);
  Raw(path).Exec(
      "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
}
// The view has the right column names, so a query that only selects them would succeed.
void ViewNotTable(const std::string& path) {
  fs::remove(path);
  Raw(path).Exec("CREATE VIEW preferences AS SELECT 1 AS key, 2 AS type, 3 AS value");
}
void AnotherProgramsDatabase(const std::string& path) {
  fs::remove(path);
  Raw(path).Exec(
      "CREATE TABLE contacts (name TEXT, phone TEXT); INSERT INTO contacts VALUES ('a', '1')");
}

TEST_F(SqlitePreferenceStoreTest, DamagedStoreIsMovedAsideAndAFreshOneStarted) {
  const DamageCase cases[] = {
      {"random bytes", RandomBytes},
      {"short text", ShortText},
      {"truncated half", TruncatedHalf},
      {"truncated header", TruncatedHeader},
      {"scribbled pages", ScribbledPages},
      {"wrong shape", WrongShape},
      {"wrong column type", WrongColumnType},
      {"view", ViewNotTable},
      {"another program's database", AnotherProgramsDatabase},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder and one fixed time. A broken file left by the case before would
    // take the name and push this one to a "-2" name.
    for (const auto& entry : fs::directory_iterator(dir_.Path())) fs::remove(entry.path());
    MakeFullStore();
    c.damage(DbPath());
    // Taken after the damage and before opening, to prove that the bytes are moved aside
    // unchanged.
    std::string damaged = ReadFile(DbPath());
    Log::StartCapture();

    auto store = Open();
    EXPECT_FALSE(store->IsMemoryOnly());
    EXPECT_FALSE(store->WritesFailing());
    ASSERT_EQ(Log::ErrorCount(), 1);
    EXPECT_NE(Log::Captured()[0].text.find(kBrokenName), std::string::npos)
        << Log::Captured()[0].text;
    EXPECT_EQ(ReadFile(dir_ / kBrokenName), damaged);
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(store->SetInt("Level", 4));
    // Closes the store so that the next line opens the file anew and reads the value from disk.
    store.reset();
    EXPECT_EQ(Open()->GetInt("Level"), 4);
  }
}

TEST_F(SqlitePreferenceStoreTest, LogFilesMoveWithTheDamagedStoreAndNamesNeverCollide) {
  RandomBytes(DbPath());
  WriteFile(DbPath() + "-wal", "old log");
  WriteFile(DbPath() + "-shm", "old index");
  Open();
  EXPECT_EQ(ReadFile(dir_ / (std::string(kBrokenName) + "-wal")), "old log");
  // The -shm is only an index that SQLite rebuilds; it just has to go along.
  EXPECT_TRUE(fs::exists(dir_ / (std::string(kBrokenName) + "-shm")));

  ShortText(DbPath());
  fs::remove(DbPath() + "-wal");
  fs::remove(DbPath() + "-shm");
  auto store = Open();
  // The fixed clock yields the name that the first broken file already has, so "-2" is added. The
  // 8192 bytes checked next show that the first file was not overwritten.
  EXPECT_EQ(ReadFile(dir_ / (std::string(kBrokenName) + "-2")), "not a database");
  EXPECT_EQ(ReadFile(dir_ / kBrokenName).size(), 8192u);
  EXPECT_TRUE(store->SetInt("Level", 1));
}

// A row whose type is none of the three breaks only the table's CHECK: it reads as absent,
// and the rest of the store is kept where it is.
TEST_F(SqlitePreferenceStoreTest, ARowOfAnUnknownTypeIsSkippedNotTheWholeStore) {
  {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("Level", 3));
    ASSERT_TRUE(store->SetFloat("Food", 120.5f));
  }
  Raw(DbPath()).Exec(
      "PRAGMA ignore_check_constraints = 1; INSERT INTO preferences VALUES ('1_farm_stage', "
      "'bool', 1),"
      " ('TTLW_1', 'double', 5.5)");
  auto store = Open();
  EXPECT_FALSE(fs::exists(dir_ / kBrokenName));
  EXPECT_EQ(Log::ErrorCount(), 0);
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_EQ(store->GetFloat("Food"), 120.5f);
  EXPECT_EQ(store->TypeOf("1_farm_stage"), std::nullopt);
  EXPECT_EQ(store->GetInt("1_farm_stage"), std::nullopt);
  EXPECT_EQ(store->GetFloat("TTLW_1"), std::nullopt);
  // The next assignment replaces the row with one of ours.
  EXPECT_TRUE(store->SetInt("1_farm_stage", 2));
  EXPECT_EQ(store->GetInt("1_farm_stage"), 2);
}

// Another process holds the store under an exclusive lock (nothing can read it through
// SQLite's locks): its progress is still played, from a copy in memory, and nothing of the
// run reaches the file.
TEST_F(SqlitePreferenceStoreTest, AStoreLockedByAnotherProcessIsPlayedReadOnly) {
  {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("Level", 3));
    ASSERT_TRUE(store->SetFloat("Food", 120.5f));
  }
  // The store above is closed, so the file is at rest here and can be compared byte for byte at
  // the end.
  const std::string before = ReadFile(DbPath());
  // The child reports on ready once it has the lock and waits on done before it lets go, so the
  // store is opened and closed entirely while the lock is held.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(DbPath().c_str(), &db);
    // In WAL mode BEGIN EXCLUSIVE alone still lets readers in; the exclusive locking mode is what
    // keeps them out too.
    int rc = sqlite3_exec(db,
                          "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                          "SELECT count(*) FROM preferences",
                          nullptr, nullptr, nullptr);
    char c = rc == SQLITE_OK ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    sqlite3_close(db);
    // Leaves the forked copy at once, without running the rest of the test or the exit handlers
    // inherited from the parent.
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');

  auto store = Open();
  EXPECT_TRUE(store->IsReadOnly());
  EXPECT_TRUE(store->WritesFailing());
  EXPECT_EQ(store->Path(), DbPath());
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_EQ(store->GetFloat("Food"), 120.5f);
  EXPECT_FALSE(store->SetInt("Level", 4));  // kept for the run, not saved
  EXPECT_EQ(store->GetInt("Level"), 4);
  // The error from opening is the only one; the refused set adds none.
  ASSERT_EQ(Log::ErrorCount(), 1);
  EXPECT_NE(Log::Captured()[0].text.find("played read-only"), std::string::npos)
      << Log::Captured()[0].text;
  // Closed while the child still has the lock, so closing is also covered by the comparison of the
  // file below.
  store.reset();

  char c = 'x';
  ASSERT_EQ(write(done[1], &c, 1), 1);
  int status = 0;
  // Once the child is gone its lock is gone too, so the last lines can read and reopen the file.
  waitpid(child, &status, 0);
  EXPECT_EQ(ReadFile(DbPath()), before);
  EXPECT_FALSE(fs::exists(dir_ / kBrokenName));
  EXPECT_EQ(Open()->GetInt("Level"), 3);
}

TEST_F(SqlitePreferenceStoreTest, EmptyFileIsAFreshStoreNotADamagedOne) {
  // SQLite takes a file of zero bytes for an empty database, so there is nothing to move aside.
  WriteFile(DbPath(), "");
  auto store = Open();
  EXPECT_TRUE(store->SetInt("Level", 1));
  EXPECT_EQ(Log::ErrorCount(), 0);
  EXPECT_FALSE(fs::exists(dir_ / kBrokenName));
}

// Root ignores permission bits, so unwritable places are made of paths that cannot exist.
TEST_F(SqlitePreferenceStoreTest, UnwritableSaveDirectoryGivesAMemoryStoreAndOneError) {
  WriteFile(dir_ / "file", "x");
  // In the first place a parent of the folder is a plain file, and in the second the folder itself
  // is, so neither can be created.
  const std::string places[] = {dir_ / "file/stockade", dir_ / "file"};
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    Log::StartCapture();
    auto store = SqlitePreferenceStore::Open(place);
    EXPECT_TRUE(store->IsMemoryOnly());
    EXPECT_TRUE(store->WritesFailing());
    EXPECT_FALSE(store->SetInt("Level", 2));
    EXPECT_FALSE(store->SetString("LV_1", "x"));
    // The run goes on with the values it sets.
    EXPECT_EQ(store->GetInt("Level"), 2);
    EXPECT_TRUE(store->WritesFailing());
    // One error covers the failed opening and both refused sets, so a run without a disk does not
    // flood the log.
    EXPECT_EQ(Log::ErrorCount(), 1);
  }
}

TEST_F(SqlitePreferenceStoreTest, StorePathThatIsADirectoryIsLeftAlone) {
  fs::create_directory(DbPath());
  // The file inside shows that the folder is neither emptied nor replaced.
  WriteFile(DbPath() + "/keep", "x");
  auto store = Open();
  EXPECT_TRUE(store->IsMemoryOnly());
  EXPECT_TRUE(store->WritesFailing());
  EXPECT_EQ(Log::ErrorCount(), 1);
  EXPECT_TRUE(fs::exists(DbPath() + "/keep"));
  EXPECT_FALSE(fs::exists(dir_ / kBrokenName));
}

TEST_F(SqlitePreferenceStoreTest, FailingWritesAreReportedOnceAndRecover) {
  struct Failure {
    const char* name;
    const char* breakSql;
    const char* mendSql;
  };
  // SQLite does not lower max_page_count below the present size, so a limit of 1 stops the file at
  // the pages it has. Sets may still succeed until those are full, which is why the loop writes
  // 40,000 bytes of values and asks only that some set fails.
  const Failure failures[] = {
      {"read-only connection", "PRAGMA query_only = 1", "PRAGMA query_only = 0"},
      {"disk full", "PRAGMA max_page_count = 1", "PRAGMA max_page_count = 1000000"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    for (const auto& entry : fs::directory_iterator(dir_.Path())) fs::remove(entry.path());
    auto store = Open();
    ASSERT_TRUE(store->SetInt("Level", 1));
    Log::StartCapture();
    ASSERT_EQ(sqlite3_exec(store->Connection(), f.breakSql, nullptr, nullptr, nullptr), SQLITE_OK);
    bool anyFailed = false;
    for (int i = 0; i < 200; ++i) {
      anyFailed |= !store->SetString("key_" + std::to_string(i), std::string(200, 'x'));
    }
    EXPECT_TRUE(anyFailed);
    EXPECT_TRUE(store->WritesFailing());
    // However many of the 200 sets fail, one error is logged for the whole spell.
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_EQ(store->GetInt("Level"), 1);

    ASSERT_EQ(sqlite3_exec(store->Connection(), f.mendSql, nullptr, nullptr, nullptr), SQLITE_OK);
    // The first set that works again clears the failing state, with no need to reopen the store.
    EXPECT_TRUE(store->SetInt("Level", 2));
    EXPECT_FALSE(store->WritesFailing());
    EXPECT_EQ(store->GetInt("Level"), 2);
  }
}

}  // namespace
}  // namespace stk
