#pragma once
// A thin layer over SQLite's own file layer ("unix") for the preference store. Each committed
// set appends one frame to the -wal file, which SQLite writes as two system calls: the
// 24-byte frame header, then the page right after it. This layer holds the header back and
// writes both in one call (a header rewritten in place, as at a commit after pages spilled,
// goes through at once). Nothing else changes: the same bytes reach the same places in
// the same order, before any other operation on the file (reads, syncs, locks, size), so
// the file format and crash safety are exactly those of the layer below.
//
// The layer also holds the database for this process while its connections have it open:
// locks and the WAL index (the -shm file) are then kept among them in memory, and other
// programs are refused (see DatabaseHold). When another program has the file first, SQLite's
// own locks and index are used.

namespace stk {

class WalWriteMergeVfs {
 public:
  // Registers the layer once (not as the default) and returns its name for
  // sqlite3_open_v2, or nullptr when SQLite's own layer is missing.
  static const char* Name();
};

}  // namespace stk
