#pragma once
// A thin layer over SQLite's own file layer ("unix") for the preference store. Each committed
// set appends one frame to the -wal file, which SQLite writes as two system calls: the
// 24-byte frame header, then the page right after it. This layer holds the header back and
// writes both in one call (a header rewritten in place, as at a commit after pages spilled,
// goes through at once). Nothing else changes: the same bytes reach the same places in
// the same order, before any other operation on the file (reads, syncs, locks, size), so
// the file format and crash safety are exactly those of the layer below.
//
// The layer also keeps the database's WAL index (the -shm file) itself, when it can: same
// file, same lock bytes, but locks held a little longer to save system calls (see
// WalIndexFile). When the index cannot be opened that way, SQLite's own is used.

namespace stk {

class WalWriteMergeVfs {
 public:
  // Registers the layer once (not as the default) and returns its name for
  // sqlite3_open_v2, or nullptr when SQLite's own layer is missing.
  static const char* Name();

  // A file control of this layer (sqlite3_file_control on "main", the argument an int*):
  // 1 lets the WAL index keep read slots between transactions (the default), 0 does not.
  static constexpr int kKeepReadsControl = 0x53544b01;
};

}  // namespace stk
