#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/UtcClock.h"
#include "platform/store/WalCheckpointer.h"
#include "platform/store/WalWriteMergeVfs.h"

namespace stk {
namespace fs = std::filesystem;

namespace {

// Resets a statement when the reading scope ends, so no read lock outlives a lookup.
struct ResetOnExit {
  sqlite3_stmt* stmt;
  ~ResetOnExit() { sqlite3_reset(stmt); }
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const unsigned char* text = sqlite3_column_text(stmt, col);
  int bytes = sqlite3_column_bytes(stmt, col);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
              : std::string();
}

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// "prefs.sqlite3.broken-20260101T000000Z", with "-2", "-3", ... when that name is taken.
std::string BrokenName(const std::string& path, DateTime now) {
  std::string base = path + ".broken-" + now.ToString("yyyyMMdd\\THHmmss\\Z");
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

// Moves the database and its -wal/-shm companions aside; the -wal goes first so that a stale
// log is never left behind to be replayed into the fresh database.
bool MoveAside(const std::string& path, const std::string& target, std::string& error) {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string from = path + suffix;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, target + suffix, ec);
    if (ec) {
      error = ec.message();
      return false;
    }
  }
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  return true;
}

// "file:" URI of a path, with the characters a URI gives a meaning escaped.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri;
}

// Lines of a failed integrity check that only say a row breaks the type column's CHECK: such
// rows are read as absent, one by one, and are no reason to move the whole store aside.
bool OnlyTypeCheckFailures(std::string_view verdict) {
  constexpr std::string_view kTypeCheck = "CHECK constraint failed in preferences";
  bool any = false;
  while (!verdict.empty()) {
    size_t end = verdict.find('\n');
    std::string_view line = verdict.substr(0, end);
    if (!line.empty()) {
      if (line != kTypeCheck) return false;
      any = true;
    }
    if (end == std::string_view::npos) break;
    verdict.remove_prefix(end + 1);
  }
  return any;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& dir,
                                                                   std::function<DateTime()> now) {
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::error_code isDirError;
  if (!fs::is_directory(dir, isDirError)) {
    store->FallBackToMemory("Cannot create the save directory \"" + dir + "\" (" +
                            (ec ? ec.message() : std::string("not a directory")) + ")");
    return store;
  }

  std::string path = (fs::path(dir) / kFileName).string();
  std::string reason;
  OpenResult result = store->OpenFile(path, reason);
  if (result == OpenResult::Damaged) {
    std::string target = BrokenName(path, now ? now() : UtcClock::SystemNow());
    std::string moveError;
    if (!MoveAside(path, target, moveError)) {
      store->FallBackToMemory("The preference store \"" + path + "\" is damaged (" + reason +
                              ") and cannot be moved aside (" + moveError + ")");
      return store;
    }
    Log::Error("The preference store \"" + path + "\" was damaged (" + reason +
               "); it was moved to \"" + target + "\" and a fresh store was started");
    result = store->OpenFile(path, reason);
  }
  if (result != OpenResult::Ok) {
    // The file cannot be written (a read-only folder, a disk too full to open it, a lock of
    // another program): the progress it holds is still played, never a fresh town.
    std::string copyReason;
    if (!store->OpenReadOnlyCopy(path, copyReason)) {
      store->FallBackToMemory("Cannot open the preference store \"" + path + "\" (" + reason +
                              (copyReason.empty() ? "" : "; " + copyReason) + ")");
    } else {
      Log::Error("Cannot open the preference store \"" + path + "\" for writing (" + reason +
                 "); its progress is played read-only and will not be saved this run");
    }
  }
  return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

void SqlitePreferenceStore::Close() {
  checkpointer_.reset();  // before the close, which folds in the log when it is the last
  walFrames_ = 0;
  for (sqlite3_stmt** s :
       {&setInt_, &setFloat_, &setString_, &get_, &delete_, &deleteAll_, &keys_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Fail(int rc, std::string& reason) {
  const char* detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  reason = detail ? detail : sqlite3_errstr(rc);
  return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Exec(const char* sql,
                                                              std::string& reason) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? OpenResult::Ok : Fail(rc, reason);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenFile(const std::string& path,
                                                                  std::string& reason) {
  Close();
  readOnly_ = false;
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           WalWriteMergeVfs::Name());
  OpenResult result = rc == SQLITE_OK ? OpenResult::Ok : Fail(rc, reason);
  if (result == OpenResult::Ok) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 1000);
    // Until the file is known to be sound, closing must not fold the -wal into it or delete
    // the -wal: a damaged store is moved aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    result = CheckIntegrity(reason);
  }
  bool tableExists = false;
  if (result == OpenResult::Ok) result = CheckShape(tableExists, reason);
  if (result == OpenResult::Ok) {
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    if (readOnly_ && !tableExists) {
      reason = "the file is read-only and holds no preferences";
      result = OpenResult::Unavailable;
    }
  }
  if (result == OpenResult::Ok && !readOnly_) {
    // Small pages make each committed set cheaper (one short WAL frame to checksum and
    // write); the entries are tiny. This only takes effect on a new, empty database.
    if (!tableExists) result = Exec("PRAGMA page_size=1024", reason);
    if (result == OpenResult::Ok) {
      result = Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", reason);
    }
    if (result == OpenResult::Ok && !tableExists) result = Exec(kCreateTable, reason);
  }
  if (result == OpenResult::Ok) result = SkipTypeCheck(reason);
  if (result == OpenResult::Ok && !Prepare()) result = Fail(sqlite3_errcode(db_), reason);
  if (result != OpenResult::Ok) {
    Close();
    return result;
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (!readOnly_) {
    // Checkpoints on a worker instead of after the commit that fills the log; without one
    // SQLite's own stay.
    checkpointer_ = WalCheckpointer::Start(path, db_);
    if (checkpointer_) sqlite3_wal_hook(db_, &SqlitePreferenceStore::OnWalCommit, this);
  }
  path_ = path;
  memoryOnly_ = false;
  writesFailing_ = readOnly_;
  if (readOnly_) {
    Log::Error("The preference store \"" + path +
               "\" is read-only; progress will not be saved this run");
  }
  return OpenResult::Ok;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::CheckIntegrity(std::string& reason) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  OpenResult result = OpenResult::Ok;
  if (rc == SQLITE_ROW) {
    std::string verdict;
    // One row per fault found.
    do {
      if (!verdict.empty()) verdict += '\n';
      verdict += ColumnText(stmt, 0);
    } while ((rc = sqlite3_step(stmt)) == SQLITE_ROW);
    if (verdict != "ok" && !OnlyTypeCheckFailures(verdict)) {
      // The check lists every fault it finds; the first one is enough for the log.
      constexpr std::string_view kHeading = "*** in database main ***\n";
      if (verdict.starts_with(kHeading)) verdict.erase(0, kHeading.size());
      constexpr size_t kMaxDetail = 160;
      size_t end = std::min(verdict.find('\n'), kMaxDetail);
      reason = "integrity check: " + verdict.substr(0, end) + (end < verdict.size() ? " ..." : "");
      result = OpenResult::Damaged;
    }
  } else {
    result = Fail(rc, reason);
  }
  sqlite3_finalize(stmt);
  return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::CheckShape(bool& tableExists,
                                                                    std::string& reason) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT type FROM sqlite_master WHERE name = 'preferences'", -1,
                              &stmt, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, reason);
  rc = sqlite3_step(stmt);
  std::string kind = rc == SQLITE_ROW ? ColumnText(stmt, 0) : std::string();
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc, reason);
  tableExists = rc == SQLITE_ROW;
  if (!tableExists) {
    // A database with tables but none of ours is another program's file: starting our table
    // in it would hide the file from its owner and us in each other's data.
    rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master LIMIT 1", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, reason);
    rc = sqlite3_step(stmt);
    std::string other = rc == SQLITE_ROW ? ColumnText(stmt, 0) : std::string();
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW) {
      reason = "a database of another program (it holds \"" + other + "\" and no preferences)";
      return OpenResult::Damaged;
    }
    if (rc != SQLITE_DONE) return Fail(rc, reason);
    return OpenResult::Ok;
  }
  if (kind != "table") {
    reason = "\"preferences\" is a " + kind + ", not a table";
    return OpenResult::Damaged;
  }

  // Columns as created by kCreateTable: name, declared type, NOT NULL, primary-key position.
  struct Column {
    const char* name;
    const char* type;
    int notNull;
    int pk;
  };
  static constexpr Column kColumns[] = {
      {"key", "text", 1, 1}, {"type", "text", 1, 0}, {"value", "", 0, 0}};
  rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(preferences)", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, reason);
  size_t n = 0;
  bool same = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (n >= std::size(kColumns)) {
      same = false;
      ++n;
      continue;
    }
    const Column& want = kColumns[n++];
    same = same && Lower(ColumnText(stmt, 1)) == want.name &&
           Lower(ColumnText(stmt, 2)) == want.type && sqlite3_column_int(stmt, 3) == want.notNull &&
           sqlite3_column_int(stmt, 5) == want.pk;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return Fail(rc, reason);
  if (!same || n != std::size(kColumns)) {
    reason = "the preferences table has the wrong shape";
    return OpenResult::Damaged;
  }
  return OpenResult::Ok;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::SkipTypeCheck(std::string& reason) {
  // The table's CHECK on the type column is run as two temporary lookup tables built and torn
  // down at every set, about a quarter of a committed write. Our set statements write the
  // type as a fixed literal of the allowed three, so on this connection the check can never
  // fail; other programs writing the file still get it.
  return Exec("PRAGMA ignore_check_constraints=ON", reason);
}

bool SqlitePreferenceStore::Prepare() {
  struct Statement {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Statement statements[] = {
      {&setInt_,
       "INSERT INTO preferences (key, type, value) VALUES (?1, 'int', ?2) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&setFloat_,
       "INSERT INTO preferences (key, type, value) VALUES (?1, 'float', ?2) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&setString_,
       "INSERT INTO preferences (key, type, value) VALUES (?1, 'string', ?2) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&get_, "SELECT type, value FROM preferences WHERE key = ?1"},
      {&delete_, "DELETE FROM preferences WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM preferences"},
      {&keys_, "SELECT key FROM preferences ORDER BY key"},
  };
  for (const Statement& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) !=
        SQLITE_OK) {
      return false;
    }
  }
  return true;
}

bool SqlitePreferenceStore::OpenReadOnlyCopy(const std::string& path, std::string& reason) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0 || ec) return false;
  Close();
  // Read-only through SQLite's locks first, which takes in a log left by a killed run; then
  // the file as it stands, without locks or log (a WAL database in a folder that cannot hold
  // its index, or a file another program holds locked).
  const std::string uri = FileUri(path);
  OpenResult result = OpenResult::Unavailable;
  for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
    Close();
    int rc = sqlite3_open_v2((uri + mode).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    result = rc == SQLITE_OK ? OpenResult::Ok : Fail(rc, reason);
    if (result != OpenResult::Ok) continue;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 100);
    bool tableExists = false;
    result = CheckIntegrity(reason);
    if (result == OpenResult::Ok) result = CheckShape(tableExists, reason);
    if (result == OpenResult::Ok && !tableExists) {
      reason = "the file holds no preferences";
      result = OpenResult::Damaged;
    }
    if (result == OpenResult::Ok) break;
  }
  if (result != OpenResult::Ok) {
    Close();
    return false;
  }
  // The whole store is copied into memory: the run plays on it and holds nothing of the file.
  sqlite3* file = db_;
  db_ = nullptr;
  bool copied = sqlite3_open(":memory:", &db_) == SQLITE_OK;
  if (copied) {
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", file, "main");
    copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
  }
  if (!copied) reason = std::string("cannot copy it: ") + sqlite3_errmsg(db_ ? db_ : file);
  sqlite3_close(file);
  if (!copied || SkipTypeCheck(reason) != OpenResult::Ok || !Prepare()) {
    Close();
    return false;
  }
  path_ = path;
  memoryOnly_ = true;
  readOnly_ = true;
  writesFailing_ = true;
  return true;
}

void SqlitePreferenceStore::FallBackToMemory(const std::string& why) {
  Log::Error(why + "; progress will not be saved this run");
  Close();
  path_.clear();
  readOnly_ = false;
  memoryOnly_ = true;
  writesFailing_ = true;
  std::string reason;
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK || Exec(kCreateTable, reason) != OpenResult::Ok ||
      SkipTypeCheck(reason) != OpenResult::Ok || !Prepare()) {
    // Only an allocation failure gets here; every call below then finds no statement.
    Close();
  }
}

bool SqlitePreferenceStore::BindKey(sqlite3_stmt* stmt, std::string_view key) {
  if (key.size() > static_cast<size_t>(INT_MAX)) return false;
  // The key only has to live until the statement is reset, which happens before we return.
  const char* data = key.empty() ? "" : key.data();
  return sqlite3_bind_text(stmt, 1, data, static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
}

void SqlitePreferenceStore::MakeRoomInLog() {
  // Restart, not truncate: the log keeps the disk space it has, which a full disk could not
  // give back. It waits (the busy timeout) for a checkpoint of the worker under way.
  int log = 0, done = 0;
  sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_RESTART, &log, &done);
}

int SqlitePreferenceStore::OnWalCommit(void* self, sqlite3*, const char*, int frames) {
  // Only noted here, inside SQLite's commit; acted on once the statement is done.
  static_cast<SqlitePreferenceStore*>(self)->walFrames_ = frames;
  return SQLITE_OK;
}

bool SqlitePreferenceStore::Commit(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (memoryOnly_) return false;
  if ((rc & 0xff) == SQLITE_FULL) {
    // The disk is full: folding the log back lets the next commit reuse the log file's own
    // space from its start, so the set is tried once more (its values are still bound).
    MakeRoomInLog();
    rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
  }
  if (checkpointer_ && walFrames_ > 0) {
    checkpointer_->LogGrew(walFrames_);
    walFrames_ = 0;
  }
  if (rc == SQLITE_DONE) {
    if (writesFailing_ && !readOnly_) Log::Info("The preference store is written again");
    writesFailing_ = readOnly_;
    return !readOnly_;
  }
  if (!writesFailing_) {
    Log::Error("Cannot write the preference store \"" + path_ + "\" (" + sqlite3_errmsg(db_) +
               "); progress is not saved until writing works again");
  }
  writesFailing_ = true;
  return false;
}

bool SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  if (!setInt_ || !BindKey(setInt_, key)) return false;
  sqlite3_bind_int(setInt_, 2, value);
  return Commit(setInt_);
}

bool SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
  if (RefuseNonFinite(key, value)) return false;
  if (!setFloat_ || !BindKey(setFloat_, key)) return false;
  sqlite3_bind_double(setFloat_, 2, static_cast<double>(value));
  return Commit(setFloat_);
}

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!setString_ || !BindKey(setString_, key)) return false;
  if (value.size() > static_cast<size_t>(INT_MAX)) return false;
  const char* data = value.empty() ? "" : value.data();
  sqlite3_bind_text(setString_, 2, data, static_cast<int>(value.size()), SQLITE_STATIC);
  return Commit(setString_);
}

void SqlitePreferenceStore::NoteReadError(int rc) {
  if (readErrorLogged_) return;
  readErrorLogged_ = true;
  Log::Error("Cannot read the preference store \"" + path_ + "\" (" + sqlite3_errstr(rc) + ")");
}

bool SqlitePreferenceStore::Lookup(std::string_view key) {
  if (!get_ || !BindKey(get_, key)) return false;
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) NoteReadError(rc);
  return false;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) {
  ResetOnExit reset{get_};
  return Lookup(key);
}

std::optional<PrefType> SqlitePreferenceStore::TypeOf(std::string_view key) {
  ResetOnExit reset{get_};
  if (!Lookup(key)) return std::nullopt;
  std::string type = ColumnText(get_, 0);
  if (type == "int") return PrefType::Int;
  if (type == "float") return PrefType::Float;
  if (type == "string") return PrefType::String;
  return std::nullopt;
}

std::optional<int> SqlitePreferenceStore::GetInt(std::string_view key) {
  ResetOnExit reset{get_};
  if (!Lookup(key) || ColumnText(get_, 0) != "int") return std::nullopt;
  if (sqlite3_column_type(get_, 1) != SQLITE_INTEGER) return std::nullopt;
  sqlite3_int64 v = sqlite3_column_int64(get_, 1);
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<float> SqlitePreferenceStore::GetFloat(std::string_view key) {
  ResetOnExit reset{get_};
  if (!Lookup(key) || ColumnText(get_, 0) != "float") return std::nullopt;
  int columnType = sqlite3_column_type(get_, 1);
  // Another tool may have stored a whole number as an integer; it still is a number.
  if (columnType != SQLITE_FLOAT && columnType != SQLITE_INTEGER) return std::nullopt;
  double v = sqlite3_column_double(get_, 1);
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) return std::nullopt;
  return static_cast<float>(v);
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view key) {
  ResetOnExit reset{get_};
  if (!Lookup(key) || ColumnText(get_, 0) != "string") return std::nullopt;
  if (sqlite3_column_type(get_, 1) != SQLITE_TEXT) return std::nullopt;
  return ColumnText(get_, 1);
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
  if (!delete_ || !BindKey(delete_, key)) return false;
  if (!Commit(delete_)) return false;
  return sqlite3_changes(db_) > 0;
}

void SqlitePreferenceStore::DeleteAll() {
  if (deleteAll_) Commit(deleteAll_);
}

std::vector<std::string> SqlitePreferenceStore::Keys() {
  std::vector<std::string> keys;
  if (!keys_) return keys;
  ResetOnExit reset{keys_};
  int rc;
  while ((rc = sqlite3_step(keys_)) == SQLITE_ROW) keys.push_back(ColumnText(keys_, 0));
  if (rc != SQLITE_DONE) NoteReadError(rc);
  return keys;
}

}  // namespace stk
