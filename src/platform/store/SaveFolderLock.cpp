/*
 * Guards a folder with a non-blocking flock on a descriptor of the folder itself; fd_ owns that
 * descriptor, and closing it in Release gives the lock up.
 */
#include "platform/store/SaveFolderLock.h"

#include <cerrno>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#define STK_HAVE_FLOCK 1
#endif

namespace stk {

SaveFolderLock::~SaveFolderLock() { Release(); }

SaveFolderLock::Result SaveFolderLock::Take(const std::string& folder, std::string& error) {
  // A repeated Take gives up the earlier lock first, even if the new one then fails.
  Release();
#ifdef STK_HAVE_FLOCK
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return Result::Unsupported;
  }
  // A lock of the open file: it goes with the process, never with some other descriptor.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno before it picks the result.
    int e = errno;
    close(fd);
    error = std::strerror(e);
    return e == EWOULDBLOCK ? Result::InUse : Result::Unsupported;
  }
  fd_ = fd;
  return Result::Held;
#else
  (void)folder;
  error = "no folder locks on this system";
  return Result::Unsupported;
#endif
}

void SaveFolderLock::Release() {
#ifdef STK_HAVE_FLOCK
  if (fd_ >= 0) close(fd_);
#endif
  fd_ = -1;
}

}  // namespace stk
