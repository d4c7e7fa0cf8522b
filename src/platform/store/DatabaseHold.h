#pragma once
// The preference store's database held by this process alone while it is open: the store's
// file layer locks the database file and its WAL index ("prefs.sqlite3-shm") once, when the
// process's first connection opens the file, and from then on the connections inside the
// process (the game's and the checkpoint worker's) take and give back SQLite's locks among
// themselves in memory, without a system call. Every committed set used to cost two lock calls
// (moving the reader's mark to the log's new end); now it costs none.
//
// What this means for others: while the game has the store open, another program (a second
// game on the same save folder, the sqlite3 tool) is refused at once with "database is locked"
// (SQLITE_BUSY), as with SQLite's exclusive locking mode; it reads and writes the file as usual
// once the game has closed it. Nothing is shared, so nothing can be damaged. When another
// program has the file open first, the hold cannot be had: the connection then uses SQLite's
// own locks and WAL index, shared with that program, as any program would.
//
// The hold is an open-file-description write lock over SQLite's lock bytes of the database file
// (the pending, reserved and shared bytes; SQLite's own layer takes record locks there, which
// conflict with it in this and every other process) and over the index's "in use" byte. It is
// let go when the process's last connection to the file closes, or by the system when the
// process ends, also when it is killed. The index file keeps SQLite's layout: the next program
// to open the database after a kill rebuilds it from the log, as it would after any crash.
//
// The log ("prefs.sqlite3-wal") is written through a shared mapping of the file, since no other
// program reads or cuts it while the process holds the database: a committed set is a copy into
// the system's page cache, no system call. Pages written so stay in the page cache when the
// process is killed, as written ones do, and reach the disk the same way (the checkpoint's sync
// of the log takes them too). The file is grown ahead in steps (allocated on the disk, so that
// a full disk fails the write instead of the mapping), and SQLite finds the log's end by its
// frames' checksums, as ever, so the zeros after it are never read as frames.
//
// Caveat: closing the hold's descriptors drops the record locks this process holds on the
// files through SQLite's own layer (a connection opened without the store's layer in this same
// process while a held connection was open).
#include <memory>
#include <string>

namespace stk {

class DatabaseHold {
 public:
  // Joins this process's hold of the database at dbPath, or sets it up for the process's first
  // connection to it. Null only when the file cannot be opened for writing (the connection
  // then uses SQLite's own layer); otherwise the result tells whether the hold was had
  // (Held); the answer stays the same for every connection until the last one closes.
  static std::unique_ptr<DatabaseHold> Open(const std::string& dbPath);
  ~DatabaseHold();  // lets go of this connection's locks and mapping
  DatabaseHold(const DatabaseHold&) = delete;
  DatabaseHold& operator=(const DatabaseHold&) = delete;

  // False: another program had the file open or locked; use SQLite's own locks and index.
  bool Held() const;

  // SQLite's database-file locks (xLock, xUnlock, xCheckReservedLock), between this process's
  // connections only.
  int Lock(int level);
  int Unlock(int level);
  int CheckReservedLock(int* out);

  // SQLite's shared-memory interface for the WAL index (xShmMap, xShmLock, xShmBarrier,
  // xShmUnmap). The last connection to unmap deletes the file when asked.
  int Map(int region, int size, bool extend, void volatile** out);
  int ShmLock(int offset, int n, int flags);
  void Barrier();
  int Unmap(bool deleteFile);

  // The log of this database, for a connection's handle of it (walPath its name): writes a
  // frame or header into the mapping. SQLITE_NOTFOUND when the log cannot be mapped (it is
  // then written the usual way from here on), SQLITE_FULL when the disk cannot take it.
  void JoinLog(const std::string& walPath);
  int WriteLog(const void* data, int amount, long long at);
  // Before any connection cuts the log's file: the mapping goes and is made again as needed.
  void CutLog();

  // For tests: the WAL index slot's lock this connection holds (0 none, 1 shared, 2
  // exclusive), and its database-file lock level (SQLITE_LOCK_NONE ... SQLITE_LOCK_EXCLUSIVE).
  int HeldForTest(int slot) const;
  int LevelForTest() const { return level_; }

  struct Node;  // the process's hold of one database, shared by its connections

 private:
  explicit DatabaseHold(Node* node) : node_(node) {}
  void ReleaseShmLocked();

  Node* node_;
  int level_ = 0;  // SQLite's lock level of the database file for this connection
  unsigned sharedSlots_ = 0;
  unsigned exclusiveSlots_ = 0;
  bool mapped_ = false;
  bool logUser_ = false;
};

}  // namespace stk
