#pragma once
// The WAL index ("prefs.sqlite3-shm") of one connection, mapped and locked by the store's file
// layer instead of SQLite's own. The file, its layout and its lock bytes are SQLite's: other
// programs that open the database with SQLite read and write it as usual while the game runs.
//
// What differs is when locks are let go. Holding a lock longer than SQLite asks is always safe
// for other connections (it looks like a reader or writer of this connection still at work),
// and it saves the system calls that make most of the cost of a committed set:
//  - the write lock, once taken, is kept until the connection closes: this connection stays the
//    one writer while it is open (other programs read; their writes wait and fail busy);
//  - the read slot last used stays locked shared after SQLite lets go of it, so the next
//    transaction finds it held; taking it exclusive to move its mark is one call (an upgrade)
//    and giving that back one more (a downgrade);
//  - at most one read slot is held beyond what SQLite asked, and every other lock goes at once;
//    while another connection of the game checkpoints, none is (KeepReads).
// Locks are open-file-description locks: they belong to this connection's own descriptor, so
// they conflict with other connections of this process as with other processes', and they are
// never dropped when some other descriptor of the file is closed.
//
// Caveat: SQLite's own layer lets a process's connections share one descriptor of the file;
// its locks are per process and go when any descriptor of the file is closed. A connection
// through SQLite's own layer in this same process loses its locks when this one closes.
#include <memory>
#include <string>
#include <vector>

namespace stk {

class WalIndexFile {
 public:
  // Opens (creating it with the database's permissions) dbPath + "-shm" and joins the
  // connections using it. SQLITE_OK with *out set; SQLITE_BUSY while another connection is
  // setting the file up (SQLite tries again); SQLITE_CANTOPEN with nothing held when the file
  // cannot be opened for writing or the system has no open-file-description locks: the caller
  // then uses SQLite's own layer.
  static int Open(const std::string& dbPath, std::unique_ptr<WalIndexFile>* out);
  ~WalIndexFile();  // unmaps, lets every lock go, closes
  WalIndexFile(const WalIndexFile&) = delete;
  WalIndexFile& operator=(const WalIndexFile&) = delete;

  // The methods of SQLite's shared-memory interface (xShmMap, xShmLock, xShmBarrier).
  int Map(int region, int size, bool extend, void volatile** out);
  int Lock(int offset, int n, int flags);
  void Barrier();
  // Unmaps and closes; deletes the file when asked (the last connection, holding the
  // database exclusively).
  int Close(bool deleteFile);

  // Whether a read slot stays held after SQLite lets it go (on by default). A checkpoint by
  // another connection cannot pass a reader's mark, so while one runs the slot is given back
  // at once, and turning this off gives back the one held now.
  int KeepReads(bool keep);

  // Lock bytes this connection holds in the file now, for tests: 0 none, 1 shared, 2 exclusive.
  int HeldForTest(int slot) const { return physical_[slot]; }

 private:
  static constexpr int kSlots = 8;
  static constexpr int kWriteSlot = 0;
  static constexpr int kFirstReadSlot = 3;
  enum Hold : unsigned char { kNone = 0, kShared = 1, kExclusive = 2 };

  WalIndexFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  static bool IsReadSlot(int slot) { return slot >= kFirstReadSlot; }
  // Sets the lock of one slot in the file; SQLITE_BUSY when another connection's lock is in
  // the way (the slot is then held as before).
  int Set(int slot, Hold hold);
  int TakeShared(int slot);
  int TakeExclusive(int offset, int n);
  int Release(int slot);
  // Lets go of read slots held only by this layer, but for keep.
  int DropStaleReads(int keep);

  int fd_ = -1;
  std::string path_;
  std::vector<void*> regions_;
  int regionSize_ = 0;
  Hold asked_[kSlots] = {};     // what SQLite holds
  Hold physical_[kSlots] = {};  // what the file's lock bytes hold for this connection
  bool keepReads_ = true;
};

}  // namespace stk
