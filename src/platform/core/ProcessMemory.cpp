#include "platform/core/ProcessMemory.h"

#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stk {

void ReleaseFreeHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

long ResidentKilobytes() {
  // The anonymous part of the resident set: what the program allocated. Mapped files (the
  // program's code, the save's log written through a mapping) come and go with the page
  // cache and say nothing about what the program holds. Kernels before 4.5 give only VmRSS.
  std::ifstream status("/proc/self/status");
  std::string line;
  long rss = -1;
  while (std::getline(status, line)) {
    const bool anon = line.rfind("RssAnon:", 0) == 0;
    if (!anon && line.rfind("VmRSS:", 0) != 0) continue;
    long kb = -1;
    try {
      kb = std::stol(line.substr(anon ? 8 : 6));
    } catch (...) {
      return -1;
    }
    if (anon) return kb;
    rss = kb;
  }
  return rss;
}

long HeapInUseKilobytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
  return -1;
#endif
}

}  // namespace stk
