#include "platform/store/WalWriteMergeVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/store/DatabaseHold.h"

namespace stk {
namespace {

constexpr const char* kName = "stk-wal-merge";
constexpr int kFrameHeader = 24;
// A page of up to 64 KB after its frame header; larger writes are never merged.
constexpr int kMaxMerged = 65536 + kFrameHeader;

sqlite3_vfs* base = nullptr;
sqlite3_vfs layer;

struct File {
  sqlite3_file head;  // our methods
  bool isWal;
  DatabaseHold* hold;  // the database's share in this process's hold (DatabaseHold); for the
                       // log's file, set only when the database is held (the log is mapped)
  bool ownLocks;       // the process holds the file: locks and index are the hold's
  bool holding;
  sqlite3_int64 heldAt;
  sqlite3_int64 lastReadAt;  // where the last operation, a read, started; -1 otherwise
  unsigned char held[kFrameHeader];
  unsigned char* merge;  // kMaxMerged bytes, WAL files only
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// Writes a held frame header where SQLite asked for it.
int Flush(File* f) {
  if (!f->holding) return SQLITE_OK;
  f->holding = false;
  return f->real()->pMethods->xWrite(f->real(), f->held, kFrameHeader, f->heldAt);
}

int Close(sqlite3_file* file) {
  File* f = Of(file);
  int rc = Flush(f);
  int closed = f->real()->pMethods ? f->real()->pMethods->xClose(f->real()) : SQLITE_OK;
  delete f->hold;
  f->hold = nullptr;
  f->ownLocks = false;
  sqlite3_free(f->merge);
  f->merge = nullptr;
  return rc != SQLITE_OK ? rc : closed;
}

int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 at) {
  File* f = Of(file);
  int rc = Flush(f);
  f->lastReadAt = at;
  return rc != SQLITE_OK ? rc : f->real()->pMethods->xRead(f->real(), out, amount, at);
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 at) {
  File* f = Of(file);
  if (f->isWal && f->hold) {
    int rc = f->hold->WriteLog(data, amount, at);
    if (rc != SQLITE_NOTFOUND) return rc;
  }
  // A header written where a frame was just read is a frame already in the log getting new
  // checksums at a commit (after pages spilled mid-transaction); the last of those belongs
  // to the commit frame and nothing follows it, so it must reach the file now, not wait.
  const bool rewrite = f->lastReadAt == at;
  f->lastReadAt = -1;
  if (f->holding && at == f->heldAt + kFrameHeader && amount > 0 &&
      amount <= kMaxMerged - kFrameHeader) {
    std::memcpy(f->merge, f->held, kFrameHeader);
    std::memcpy(f->merge + kFrameHeader, data, static_cast<std::size_t>(amount));
    f->holding = false;
    return f->real()->pMethods->xWrite(f->real(), f->merge, kFrameHeader + amount, f->heldAt);
  }
  int rc = Flush(f);
  if (rc != SQLITE_OK) return rc;
  if (f->isWal && f->merge && amount == kFrameHeader && !rewrite) {
    std::memcpy(f->held, data, kFrameHeader);
    f->heldAt = at;
    f->holding = true;
    return SQLITE_OK;
  }
  return f->real()->pMethods->xWrite(f->real(), data, amount, at);
}

// Every other operation first writes what is held, then goes to the layer below.
#define STK_FORWARD(name, signature, call) \
  int name signature {                     \
    File* f = Of(file);                    \
    int rc = Flush(f);                     \
    if (rc != SQLITE_OK) return rc;        \
    return f->real()->pMethods->call;      \
  }

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  File* f = Of(file);
  int rc = Flush(f);
  if (rc != SQLITE_OK) return rc;
  if (f->isWal && f->hold) f->hold->CutLog();
  return f->real()->pMethods->xTruncate(f->real(), size);
}
STK_FORWARD(Sync, (sqlite3_file * file, int flags), xSync(f->real(), flags))
STK_FORWARD(FileSize, (sqlite3_file * file, sqlite3_int64* size), xFileSize(f->real(), size))
STK_FORWARD(Fetch, (sqlite3_file * file, sqlite3_int64 at, int amount, void** out),
            xFetch(f->real(), at, amount, out))
STK_FORWARD(Unfetch, (sqlite3_file * file, sqlite3_int64 at, void* page),
            xUnfetch(f->real(), at, page))
#undef STK_FORWARD

// The database's locks: among this process's connections when it holds the file.
int Lock(sqlite3_file* file, int level) {
  File* f = Of(file);
  if (f->ownLocks) return f->hold->Lock(level);
  return f->real()->pMethods->xLock(f->real(), level);
}
int Unlock(sqlite3_file* file, int level) {
  File* f = Of(file);
  if (f->ownLocks) return f->hold->Unlock(level);
  return f->real()->pMethods->xUnlock(f->real(), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
  File* f = Of(file);
  if (f->ownLocks) return f->hold->CheckReservedLock(out);
  return f->real()->pMethods->xCheckReservedLock(f->real(), out);
}

int SectorSize(sqlite3_file* file) {
  return Of(file)->real()->pMethods->xSectorSize(Of(file)->real());
}
int DeviceCharacteristics(sqlite3_file* file) {
  return Of(file)->real()->pMethods->xDeviceCharacteristics(Of(file)->real());
}
void ShmBarrier(sqlite3_file* file) {
  File* f = Of(file);
  Flush(f);  // a failed write shows again at the next operation on the file
  if (f->ownLocks) {
    f->hold->Barrier();
  } else {
    f->real()->pMethods->xShmBarrier(f->real());
  }
}

int FileControl(sqlite3_file* file, int op, void* arg) {
  File* f = Of(file);
  int rc = Flush(f);
  if (rc != SQLITE_OK) return rc;
  return f->real()->pMethods->xFileControl(f->real(), op, arg);
}

// The WAL index: the process's own when it holds the database; SQLite's otherwise.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  File* f = Of(file);
  int rc = Flush(f);
  if (rc != SQLITE_OK) return rc;
  if (f->ownLocks) return f->hold->Map(region, size, extend != 0, out);
  return f->real()->pMethods->xShmMap(f->real(), region, size, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  File* f = Of(file);
  int rc = Flush(f);
  if (rc != SQLITE_OK) return rc;
  if (f->ownLocks) return f->hold->ShmLock(offset, n, flags);
  return f->real()->pMethods->xShmLock(f->real(), offset, n, flags);
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  File* f = Of(file);
  int rc = Flush(f);
  if (rc != SQLITE_OK) return rc;
  if (f->ownLocks) return f->hold->Unmap(deleteFlag != 0);
  return f->real()->pMethods->xShmUnmap(f->real(), deleteFlag);
}

// The methods for files of a layer below of the given version (fields it lacks stay null).
sqlite3_io_methods MethodsFor(const sqlite3_io_methods& below) {
  sqlite3_io_methods m{};
  m.iVersion = below.iVersion;
  m.xClose = Close;
  m.xRead = Read;
  m.xWrite = Write;
  m.xTruncate = Truncate;
  m.xSync = Sync;
  m.xFileSize = FileSize;
  m.xLock = Lock;
  m.xUnlock = Unlock;
  m.xCheckReservedLock = CheckReservedLock;
  m.xFileControl = FileControl;
  m.xSectorSize = SectorSize;
  m.xDeviceCharacteristics = DeviceCharacteristics;
  if (below.iVersion >= 2) {
    m.xShmMap = below.xShmMap ? ShmMap : nullptr;
    m.xShmLock = below.xShmLock ? ShmLock : nullptr;
    m.xShmBarrier = below.xShmBarrier ? ShmBarrier : nullptr;
    m.xShmUnmap = below.xShmUnmap ? ShmUnmap : nullptr;
  }
  if (below.iVersion >= 3) {
    m.xFetch = below.xFetch ? Fetch : nullptr;
    m.xUnfetch = below.xUnfetch ? Unfetch : nullptr;
  }
  return m;
}

// One methods table per methods table of the layer below (it has a few: plain, no-lock,
// ...); files of one kind share theirs.
const sqlite3_io_methods* MethodsOf(const sqlite3_io_methods* below) {
  struct Pair {
    const sqlite3_io_methods* below;
    sqlite3_io_methods ours;
  };
  static Pair pairs[8];
  static int count = 0;
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  for (int i = 0; i < count; ++i) {
    if (pairs[i].below == below) return &pairs[i].ours;
  }
  if (count == static_cast<int>(std::size(pairs))) return nullptr;
  pairs[count] = {below, MethodsFor(*below)};
  return &pairs[count++].ours;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  File* f = Of(file);
  f->head.pMethods = nullptr;
  f->isWal = (flags & SQLITE_OPEN_WAL) != 0;
  f->hold = nullptr;
  f->ownLocks = false;
  f->holding = false;
  f->heldAt = 0;
  f->lastReadAt = -1;
  f->merge = nullptr;
  int rc = base->xOpen(base, name, f->real(), flags, outFlags);
  const sqlite3_io_methods* below = f->real()->pMethods;
  if (!below) return rc;
  const sqlite3_io_methods* ours = MethodsOf(below);
  if (!ours) {
    below->xClose(f->real());
    return SQLITE_CANTOPEN;
  }
  if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && name) {
    // Kept also when not held (another program has the file, and this connection uses
    // SQLite's own locks): the process's other connections then do the same, and the hold's
    // descriptor stays open until the last of them closes.
    f->hold = DatabaseHold::Open(name).release();
    f->ownLocks = f->hold && f->hold->Held();
  }
  if (rc == SQLITE_OK && f->isWal && name) {
    // The log of a database this process holds is written through a mapping.
    std::unique_ptr<DatabaseHold> hold = DatabaseHold::Open(sqlite3_filename_database(name));
    if (hold && hold->Held()) {
      hold->JoinLog(name);
      f->hold = hold.release();
    }
  }
  // Without the buffer the file still works: writes just go through one by one.
  if (rc == SQLITE_OK && f->isWal)
    f->merge = static_cast<unsigned char*>(sqlite3_malloc(kMaxMerged));
  f->head.pMethods = ours;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  return base->xDelete(base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return base->xAccess(base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return base->xFullPathname(base, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return base->xDlOpen(base, name); }
void DlError(sqlite3_vfs*, int size, char* out) { base->xDlError(base, size, out); }
void (*DlSym(sqlite3_vfs*, void* lib, const char* symbol))(void) {
  return base->xDlSym(base, lib, symbol);
}
void DlClose(sqlite3_vfs*, void* lib) { base->xDlClose(base, lib); }
int Randomness(sqlite3_vfs*, int size, char* out) { return base->xRandomness(base, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return base->xSleep(base, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return base->xCurrentTime(base, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) {
  return base->xGetLastError ? base->xGetLastError(base, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return base->xCurrentTimeInt64(base, out);
}

}  // namespace

const char* WalWriteMergeVfs::Name() {
  static const char* name = []() -> const char* {
    base = sqlite3_vfs_find("unix");
    if (!base || base->iVersion < 2) return nullptr;
    layer = sqlite3_vfs{};
    layer.iVersion = 2;
    layer.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    layer.mxPathname = base->mxPathname;
    layer.zName = kName;
    layer.xOpen = Open;
    layer.xDelete = Delete;
    layer.xAccess = Access;
    layer.xFullPathname = FullPathname;
    layer.xDlOpen = DlOpen;
    layer.xDlError = DlError;
    layer.xDlSym = DlSym;
    layer.xDlClose = DlClose;
    layer.xRandomness = Randomness;
    layer.xSleep = Sleep;
    layer.xCurrentTime = CurrentTime;
    layer.xGetLastError = GetLastError;
    layer.xCurrentTimeInt64 = CurrentTimeInt64;
    if (sqlite3_vfs_register(&layer, 0) != SQLITE_OK) return nullptr;
    return kName;
  }();
  return name;
}

}  // namespace stk
