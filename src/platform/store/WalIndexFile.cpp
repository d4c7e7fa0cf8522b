#include "platform/store/WalIndexFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace stk {
namespace {

// SQLite's lock bytes in the -shm file: eight slots from byte 120 (write, checkpoint,
// recover, five readers), and the byte that tells whether anyone has the file open.
constexpr off_t kLockBase = 120;
constexpr off_t kInUseByte = 128;
constexpr off_t kPage = 4096;

// A lock of one byte; open-file-description locks want l_pid zero.
struct flock ByteLock(short type, off_t at) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = at;
  lock.l_len = 1;
  lock.l_pid = 0;
  return lock;
}

int SetLock(int fd, short type, off_t at) {
  struct flock lock = ByteLock(type, at);
  if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return SQLITE_OK;
  return errno == EAGAIN || errno == EACCES ? SQLITE_BUSY : SQLITE_IOERR_LOCK;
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

int WalIndexFile::Open(const std::string& dbPath, std::unique_ptr<WalIndexFile>* out) {
  out->reset();
  struct stat db {};
  if (stat(dbPath.c_str(), &db) != 0) return SQLITE_CANTOPEN;
  std::string path = dbPath + "-shm";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, db.st_mode & 0777);
  if (fd < 0) return SQLITE_CANTOPEN;
  std::unique_ptr<WalIndexFile> file(new WalIndexFile(fd, path));
  // The first connection to open the file empties it (what a crashed run left there may be
  // stale) while holding the in-use byte exclusively; every connection then holds it shared.
  struct flock probe = ByteLock(F_WRLCK, kInUseByte);
  if (fcntl(fd, F_OFD_GETLK, &probe) != 0) return SQLITE_CANTOPEN;  // no such locks here
  if (probe.l_type == F_WRLCK) return SQLITE_BUSY;                  // someone is emptying it now
  if (probe.l_type == F_UNLCK) {
    int rc = SetLock(fd, F_WRLCK, kInUseByte);
    if (rc != SQLITE_OK) return rc;
    // Three bytes, less than a header, as SQLite's own layer leaves it.
    if (ftruncate(fd, 3) != 0) return SQLITE_IOERR_SHMOPEN;
  }
  int rc = SetLock(fd, F_RDLCK, kInUseByte);
  if (rc != SQLITE_OK) return rc;
  *out = std::move(file);
  return SQLITE_OK;
}

WalIndexFile::~WalIndexFile() { Close(false); }

int WalIndexFile::Close(bool deleteFile) {
  for (void* region : regions_) {
    if (region) munmap(region, static_cast<size_t>(regionSize_));
  }
  regions_.clear();
  if (fd_ >= 0) {
    close(fd_);  // every lock of the descriptor goes with it
    fd_ = -1;
    if (deleteFile) unlink(path_.c_str());
  }
  for (int s = 0; s < kSlots; ++s) asked_[s] = physical_[s] = kNone;
  return SQLITE_OK;
}

int WalIndexFile::Map(int region, int size, bool extend, void volatile** out) {
  *out = nullptr;
  if (fd_ < 0 || region < 0 || size <= 0 || (regionSize_ != 0 && size != regionSize_)) {
    return SQLITE_IOERR_SHMMAP;
  }
  regionSize_ = size;
  if (region < static_cast<int>(regions_.size()) && regions_[region]) {
    *out = regions_[region];
    return SQLITE_OK;
  }
  off_t needed = static_cast<off_t>(region + 1) * size;
  struct stat st {};
  if (fstat(fd_, &st) != 0) return SQLITE_IOERR_SHMSIZE;
  if (st.st_size < needed) {
    if (!extend) return SQLITE_OK;  // not there yet: no mapping
    if (!Extend(fd_, st.st_size, needed)) return SQLITE_IOERR_SHMSIZE;
  }
  if (region >= static_cast<int>(regions_.size())) regions_.resize(static_cast<size_t>(region) + 1);
  void* p = mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd_,
                 static_cast<off_t>(region) * size);
  if (p == MAP_FAILED) return SQLITE_IOERR_SHMMAP;
  regions_[region] = p;
  *out = p;
  return SQLITE_OK;
}

void WalIndexFile::Barrier() { __atomic_thread_fence(__ATOMIC_SEQ_CST); }

int WalIndexFile::Set(int slot, Hold hold) {
  static constexpr short kType[] = {F_UNLCK, F_RDLCK, F_WRLCK};
  int rc = SetLock(fd_, kType[hold], kLockBase + slot);
  if (rc == SQLITE_OK) physical_[slot] = hold;
  return rc;
}

int WalIndexFile::Lock(int offset, int n, int flags) {
  if (fd_ < 0 || offset < 0 || n < 1 || offset + n > kSlots) return SQLITE_IOERR_SHMLOCK;
  if (flags & SQLITE_SHM_UNLOCK) {
    int rc = SQLITE_OK;
    for (int s = offset; s < offset + n; ++s) {
      int r = Release(s);
      if (rc == SQLITE_OK) rc = r;
    }
    return rc;
  }
  if (flags & SQLITE_SHM_SHARED) return n == 1 ? TakeShared(offset) : SQLITE_IOERR_SHMLOCK;
  return TakeExclusive(offset, n);
}

int WalIndexFile::TakeShared(int slot) {
  if (physical_[slot] == kNone) {
    int rc = Set(slot, kShared);
    if (rc != SQLITE_OK) return rc;
  }
  asked_[slot] = kShared;
  return IsReadSlot(slot) ? DropStaleReads(slot) : SQLITE_OK;
}

int WalIndexFile::TakeExclusive(int offset, int n) {
  Hold before[kSlots];
  for (int s = offset; s < offset + n; ++s) {
    before[s] = physical_[s];
    if (physical_[s] == kExclusive) continue;  // the write lock, kept from before
    int rc = Set(s, kExclusive);               // from shared this is one atomic upgrade
    if (rc != SQLITE_OK) {
      for (int u = offset; u < s; ++u) {
        if (before[u] != kExclusive) Set(u, before[u]);
      }
      return rc;
    }
  }
  for (int s = offset; s < offset + n; ++s) asked_[s] = kExclusive;
  return SQLITE_OK;
}

int WalIndexFile::Release(int slot) {
  Hold was = asked_[slot];
  asked_[slot] = kNone;
  if (was == kNone) return SQLITE_OK;
  if (slot == kWriteSlot) return SQLITE_OK;  // kept until the connection closes
  if (!IsReadSlot(slot) || !keepReads_) return Set(slot, kNone);
  // A read slot stays shared for the next transaction; from exclusive that is a downgrade.
  int rc = was == kExclusive ? Set(slot, kShared) : SQLITE_OK;
  if (rc != SQLITE_OK) return rc;
  return DropStaleReads(slot);
}

int WalIndexFile::KeepReads(bool keep) {
  keepReads_ = keep;
  return keep || fd_ < 0 ? SQLITE_OK : DropStaleReads(-1);
}

int WalIndexFile::DropStaleReads(int keep) {
  for (int s = kFirstReadSlot; s < kSlots; ++s) {
    if (s == keep || asked_[s] != kNone || physical_[s] == kNone) continue;
    int rc = Set(s, kNone);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

}  // namespace stk
