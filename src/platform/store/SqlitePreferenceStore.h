#pragma once
// The preference store on disk: one SQLite database "prefs.sqlite3" in the save directory,
// in WAL mode with synchronous=NORMAL, so a committed set survives any crash of the program.
// Each set is one upsert through a cached prepared statement, committed at once; the log is
// folded back into the database on a worker thread (WalCheckpointer). While the store is open
// the game's process holds the file alone (DatabaseHold): another program opening it is told
// "database is locked" and reads it once the game has closed it.
//
// Opening never fails. A damaged file (not a database, failing its integrity check, or with
// a preferences table of another shape) is moved aside to "prefs.sqlite3.broken-<utc>" with
// its -wal and -shm files and a fresh store is started, so nothing is silently overwritten.
// When the store cannot be opened for writing (a read-only folder, a disk too full, a lock
// of another program), the progress it holds is copied into memory and played from there;
// only without a readable store does a fresh in-memory one start. WritesFailing() then
// reports true. A database of another program (tables, none of ours) is moved aside too.
//
// A write that fails for a full disk folds the log back and is tried once more: the log is
// kept short (WalCheckpointer), so what fits on the disk keeps being saved.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/DateTime.h"
#include "platform/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace stk {

class WalCheckpointer;

class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  static constexpr const char* kCreateTable =
      "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, "
      "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)";

  // Creates dir when missing. now names the moved-aside file (default: the system clock).
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& dir,
                                                     std::function<DateTime()> now = {});
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  bool HasKey(std::string_view key) override;
  std::optional<PrefType> TypeOf(std::string_view key) override;
  std::optional<int> GetInt(std::string_view key) override;
  std::optional<float> GetFloat(std::string_view key) override;
  std::optional<std::string> GetString(std::string_view key) override;

  // In memory-only mode a set keeps the value for this run but returns false: it did not
  // reach the disk.
  bool SetInt(std::string_view key, int value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;

  bool WritesFailing() const override { return writesFailing_; }

  bool DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() override;

  // The database file; empty when the store lives in memory only with nothing read from a
  // file. A read-only copy of a file is memory-only and read-only, with the file's path.
  const std::string& Path() const { return path_; }
  bool IsMemoryOnly() const { return memoryOnly_; }
  bool IsReadOnly() const { return readOnly_; }
  // The open connection, for tools and tests that look at or break the database.
  sqlite3* Connection() const { return db_; }

 private:
  enum class OpenResult { Ok, Damaged, Unavailable };

  SqlitePreferenceStore() = default;
  OpenResult OpenFile(const std::string& path, std::string& reason);
  OpenResult CheckIntegrity(std::string& reason);
  OpenResult CheckShape(bool& tableExists, std::string& reason);
  OpenResult Exec(const char* sql, std::string& reason);
  OpenResult Fail(int rc, std::string& reason);
  OpenResult SkipTypeCheck(std::string& reason);
  bool Prepare();
  // A copy in memory of the file's stored progress, read without writing anything; false when
  // there is none to be had.
  bool OpenReadOnlyCopy(const std::string& path, std::string& reason);
  void FallBackToMemory(const std::string& why);
  void MakeRoomInLog();
  void Close();

  // Runs a bound set statement; tracks and logs failing writes.
  bool Commit(sqlite3_stmt* stmt);
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames);
  bool BindKey(sqlite3_stmt* stmt, std::string_view key);
  // Steps the lookup for key; true with a row ready to read, false when absent or on error.
  bool Lookup(std::string_view key);
  void NoteReadError(int rc);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setFloat_ = nullptr;
  sqlite3_stmt* setString_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* keys_ = nullptr;

  std::unique_ptr<WalCheckpointer> checkpointer_;
  int walFrames_ = 0;  // the log's length after the last commit, until passed on

  std::string path_;
  bool memoryOnly_ = false;
  bool readOnly_ = false;
  bool writesFailing_ = false;
  bool readErrorLogged_ = false;
};

}  // namespace stk
