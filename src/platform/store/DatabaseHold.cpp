#include "platform/store/DatabaseHold.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace stk {
namespace {

// SQLite's lock bytes of a database file: the pending byte at 1 GB, the reserved byte after
// it, then 510 shared bytes. Its own layer takes record locks there; a write lock over all of
// them keeps every other connection from even reading.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kDbLockBytes = 2 + 510;
// The WAL index's lock bytes: eight slots from byte 120 (write, checkpoint, recover, five
// readers), and the byte that tells whether anyone has the file open.
constexpr int kSlots = 8;
constexpr off_t kInUseByte = 128;
constexpr off_t kPage = 4096;
// The log's file is grown in steps of this: with the store's 1 KB pages, 240 commits a step.
constexpr off_t kLogStep = 256 * 1024;

bool WriteLock(int fd, off_t at, off_t length) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = at;
  lock.l_len = length;
  lock.l_pid = 0;  // open-file-description locks want it zero
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Writes the last byte of every page from the file's end up to size, so that the pages are
// there before they are touched through the mapping (a full disk fails here, not with a
// signal later).
bool Extend(int fd, off_t from, off_t size) {
  for (off_t page = from / kPage; page < size / kPage; ++page) {
    if (pwrite(fd, "", 1, page * kPage + kPage - 1) != 1) return false;
  }
  return true;
}

}  // namespace

struct DatabaseHold::Node {
  std::pair<dev_t, ino_t> id;
  std::string shmPath;
  int users = 0;  // connections of this process (under the registry's mutex)
  int dbFd = -1;  // holds the database's lock bytes, when held
  bool held = false;
  std::mutex mutex;  // everything below
  // Database-file locks: connections at SHARED or above, and the one at RESERVED or above.
  int readers = 0;
  DatabaseHold* writer = nullptr;
  // The WAL index: its descriptor (holding the in-use byte), mappings, connections mapping it.
  int shmFd = -1;
  int regionSize = 0;
  std::vector<void*> regions;
  int mappers = 0;
  DatabaseHold* owner[kSlots] = {};  // exclusive holder of each slot
  int shared[kSlots] = {};           // shared holders of each slot
  // The log: its descriptor and mapping (logMapped bytes of the file, all allocated), and the
  // connections' handles of it.
  std::string logPath;
  int logFd = -1;
  unsigned char* logMap = nullptr;
  off_t logMapped = 0;
  int logUsers = 0;
  bool logUnmappable = false;

  void UnmapLog() {
    if (logMap) munmap(logMap, static_cast<size_t>(logMapped));
    logMap = nullptr;
    logMapped = 0;
  }
  // Maps at least end bytes of the log, growing the file when it is shorter.
  int MapLog(off_t end) {
    if (logUnmappable) return SQLITE_NOTFOUND;
    if (logFd < 0) logFd = open(logPath.c_str(), O_RDWR | O_CLOEXEC);
    if (logFd < 0) {
      logUnmappable = true;
      return SQLITE_NOTFOUND;
    }
    off_t size = (end + kLogStep - 1) / kLogStep * kLogStep;
    int e = posix_fallocate(logFd, 0, size);  // grows the file only; what is there stays
    if ((e == ENOSPC || e == EDQUOT) && (end + kPage - 1) / kPage * kPage < size) {
      // A disk too full for a whole step may still take the pages this write needs.
      size = (end + kPage - 1) / kPage * kPage;
      e = posix_fallocate(logFd, 0, size);
    }
    if (e == ENOSPC || e == EDQUOT) return SQLITE_FULL;
    void* p = e == 0 ? mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED,
                            logFd, 0)
                     : MAP_FAILED;
    UnmapLog();
    if (p == MAP_FAILED) {
      logUnmappable = true;
      return SQLITE_NOTFOUND;
    }
    logMap = static_cast<unsigned char*>(p);
    logMapped = size;
    return SQLITE_OK;
  }

  void UnmapAll() {
    for (void* region : regions) {
      if (region) munmap(region, static_cast<size_t>(regionSize));
    }
    regions.clear();
    regionSize = 0;
    if (shmFd >= 0) close(shmFd);
    shmFd = -1;
  }
};

namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}
std::map<std::pair<dev_t, ino_t>, DatabaseHold::Node*>& Registry() {
  static auto* registry = new std::map<std::pair<dev_t, ino_t>, DatabaseHold::Node*>();
  return *registry;
}

}  // namespace

std::unique_ptr<DatabaseHold> DatabaseHold::Open(const std::string& dbPath) {
  // The file is found by its identity before any descriptor of it is opened: closing one would
  // drop the record locks this process's connections hold when the file is not held.
  struct stat st {};
  if (stat(dbPath.c_str(), &st) != 0) return nullptr;
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto& registry = Registry();
  const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
  auto it = registry.find(id);
  Node* node = nullptr;
  if (it != registry.end()) {
    node = it->second;  // another connection of this process has it
  } else {
    int fd = open(dbPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
      close(fd);  // replaced in between: left to SQLite's own layer
      return nullptr;
    }
    node = new Node();
    node->id = id;
    node->shmPath = dbPath + "-shm";
    node->dbFd = fd;
    node->held = WriteLock(fd, kPendingByte, kDbLockBytes);
    registry[id] = node;
  }
  ++node->users;
  return std::unique_ptr<DatabaseHold>(new DatabaseHold(node));
}

DatabaseHold::~DatabaseHold() {
  {
    std::lock_guard<std::mutex> lock(node_->mutex);
    ReleaseShmLocked();
    if (mapped_) {
      mapped_ = false;
      if (--node_->mappers == 0) node_->UnmapAll();
    }
    if (level_ >= SQLITE_LOCK_RESERVED && node_->writer == this) node_->writer = nullptr;
    if (level_ >= SQLITE_LOCK_SHARED) --node_->readers;
    level_ = SQLITE_LOCK_NONE;
    if (logUser_ && --node_->logUsers == 0) {
      // The last handle of the log closes (before SQLite deletes it, or when the store
      // closes): the next log may be another file of the same name.
      node_->UnmapLog();
      if (node_->logFd >= 0) close(node_->logFd);
      node_->logFd = -1;
      node_->logUnmappable = false;
    }
  }
  std::lock_guard<std::mutex> lock(RegistryMutex());
  if (--node_->users > 0) return;
  Registry().erase(node_->id);
  node_->UnmapAll();
  node_->UnmapLog();
  if (node_->logFd >= 0) close(node_->logFd);
  if (node_->dbFd >= 0) close(node_->dbFd);  // the hold goes with it
  delete node_;
}

bool DatabaseHold::Held() const { return node_->held; }

int DatabaseHold::Lock(int level) {
  std::lock_guard<std::mutex> lock(node_->mutex);
  if (level_ >= level) return SQLITE_OK;
  Node& n = *node_;
  // Nobody new reads while a connection is on its way to exclusive.
  const bool otherWriter = n.writer && n.writer != this;
  if (level_ == SQLITE_LOCK_NONE) {
    if (otherWriter && n.writer->level_ >= SQLITE_LOCK_PENDING) return SQLITE_BUSY;
    ++n.readers;
    level_ = SQLITE_LOCK_SHARED;
  }
  if (level <= SQLITE_LOCK_SHARED) return SQLITE_OK;
  if (otherWriter) return SQLITE_BUSY;
  // Others still read: SQLite tries again (its busy handler) from where it was.
  if (level >= SQLITE_LOCK_PENDING && n.readers > 1) return SQLITE_BUSY;
  n.writer = this;
  level_ = level;
  return SQLITE_OK;
}

int DatabaseHold::Unlock(int level) {
  std::lock_guard<std::mutex> lock(node_->mutex);
  if (level_ <= level) return SQLITE_OK;
  if (level_ >= SQLITE_LOCK_RESERVED && level < SQLITE_LOCK_RESERVED && node_->writer == this)
    node_->writer = nullptr;
  if (level == SQLITE_LOCK_NONE) --node_->readers;
  level_ = level;
  return SQLITE_OK;
}

int DatabaseHold::CheckReservedLock(int* out) {
  std::lock_guard<std::mutex> lock(node_->mutex);
  *out = node_->writer != nullptr;
  return SQLITE_OK;
}

int DatabaseHold::Map(int region, int size, bool extend, void volatile** out) {
  *out = nullptr;
  std::lock_guard<std::mutex> lock(node_->mutex);
  Node& n = *node_;
  if (region < 0 || size <= 0 || (n.regionSize != 0 && size != n.regionSize)) {
    return SQLITE_IOERR_SHMMAP;
  }
  if (n.shmFd < 0) {
    // The first connection of the process to use the index: what a crashed run left in the
    // file is never trusted, so it is emptied (three bytes, less than a header, as SQLite's
    // own layer leaves it) and SQLite rebuilds the index from the log.
    struct stat db {};
    if (fstat(n.dbFd, &db) != 0) return SQLITE_IOERR_SHMOPEN;
    int fd = open(n.shmPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, db.st_mode & 0777);
    if (fd < 0) return SQLITE_CANTOPEN;
    if (!WriteLock(fd, kInUseByte, 1)) {
      close(fd);
      return SQLITE_BUSY;  // cannot be: whoever uses the index has the database open
    }
    if (ftruncate(fd, 3) != 0) {
      close(fd);
      return SQLITE_IOERR_SHMOPEN;
    }
    n.shmFd = fd;
  }
  if (!mapped_) {
    mapped_ = true;
    ++n.mappers;
  }
  n.regionSize = size;
  if (region < static_cast<int>(n.regions.size()) && n.regions[region]) {
    *out = n.regions[region];
    return SQLITE_OK;
  }
  off_t needed = static_cast<off_t>(region + 1) * size;
  struct stat st {};
  if (fstat(n.shmFd, &st) != 0) return SQLITE_IOERR_SHMSIZE;
  if (st.st_size < needed) {
    if (!extend) return SQLITE_OK;  // not there yet: no mapping
    if (!Extend(n.shmFd, st.st_size, needed)) return SQLITE_IOERR_SHMSIZE;
  }
  if (region >= static_cast<int>(n.regions.size()))
    n.regions.resize(static_cast<size_t>(region) + 1);
  void* p = mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, n.shmFd,
                 static_cast<off_t>(region) * size);
  if (p == MAP_FAILED) return SQLITE_IOERR_SHMMAP;
  n.regions[region] = p;
  *out = p;
  return SQLITE_OK;
}

int DatabaseHold::ShmLock(int offset, int n, int flags) {
  if (offset < 0 || n < 1 || offset + n > kSlots) return SQLITE_IOERR_SHMLOCK;
  std::lock_guard<std::mutex> lock(node_->mutex);
  Node& node = *node_;
  const unsigned mask = ((1u << n) - 1u) << offset;
  if (flags & SQLITE_SHM_UNLOCK) {
    for (int s = offset; s < offset + n; ++s) {
      const unsigned bit = 1u << s;
      if (exclusiveSlots_ & bit) node.owner[s] = nullptr;
      if (sharedSlots_ & bit) --node.shared[s];
    }
    exclusiveSlots_ &= ~mask;
    sharedSlots_ &= ~mask;
    return SQLITE_OK;
  }
  if (flags & SQLITE_SHM_SHARED) {
    if (n != 1) return SQLITE_IOERR_SHMLOCK;
    if ((sharedSlots_ | exclusiveSlots_) & mask) return SQLITE_OK;
    if (node.owner[offset]) return SQLITE_BUSY;
    ++node.shared[offset];
    sharedSlots_ |= mask;
    return SQLITE_OK;
  }
  for (int s = offset; s < offset + n; ++s) {
    const unsigned bit = 1u << s;
    if (exclusiveSlots_ & bit) continue;
    const int othersShared = node.shared[s] - ((sharedSlots_ & bit) ? 1 : 0);
    if (node.owner[s] || othersShared > 0) return SQLITE_BUSY;
  }
  for (int s = offset; s < offset + n; ++s) {
    const unsigned bit = 1u << s;
    if (sharedSlots_ & bit) --node.shared[s];  // taken up to exclusive
    node.owner[s] = this;
  }
  sharedSlots_ &= ~mask;
  exclusiveSlots_ |= mask;
  return SQLITE_OK;
}

void DatabaseHold::Barrier() {
  // The mutex orders the connections' locks; the index itself is read and written through the
  // mapping, by threads of this process only.
  __atomic_thread_fence(__ATOMIC_SEQ_CST);
}

void DatabaseHold::ReleaseShmLocked() {
  for (int s = 0; s < kSlots; ++s) {
    const unsigned bit = 1u << s;
    if (exclusiveSlots_ & bit) node_->owner[s] = nullptr;
    if (sharedSlots_ & bit) --node_->shared[s];
  }
  exclusiveSlots_ = sharedSlots_ = 0;
}

int DatabaseHold::Unmap(bool deleteFile) {
  std::lock_guard<std::mutex> lock(node_->mutex);
  ReleaseShmLocked();
  if (!mapped_) return SQLITE_OK;
  mapped_ = false;
  if (--node_->mappers > 0) return SQLITE_OK;
  node_->UnmapAll();
  if (deleteFile) unlink(node_->shmPath.c_str());
  return SQLITE_OK;
}

void DatabaseHold::JoinLog(const std::string& walPath) {
  std::lock_guard<std::mutex> lock(node_->mutex);
  if (logUser_) return;
  logUser_ = true;
  if (node_->logUsers++ == 0) node_->logPath = walPath;
}

int DatabaseHold::WriteLog(const void* data, int amount, long long at) {
  if (amount < 0 || at < 0) return SQLITE_NOTFOUND;
  std::lock_guard<std::mutex> lock(node_->mutex);
  Node& n = *node_;
  if (!logUser_) return SQLITE_NOTFOUND;
  const off_t end = static_cast<off_t>(at) + amount;
  if (end > n.logMapped) {
    int rc = n.MapLog(end);
    if (rc != SQLITE_OK) return rc;
  }
  std::memcpy(n.logMap + at, data, static_cast<size_t>(amount));
  return SQLITE_OK;
}

void DatabaseHold::CutLog() {
  std::lock_guard<std::mutex> lock(node_->mutex);
  node_->UnmapLog();
}

int DatabaseHold::HeldForTest(int slot) const {
  std::lock_guard<std::mutex> lock(node_->mutex);
  const unsigned bit = 1u << slot;
  return (exclusiveSlots_ & bit) ? 2 : (sharedSlots_ & bit) ? 1 : 0;
}

}  // namespace stk
