/*
 * Trims the C heap under glibc; does nothing with other libraries.
 */
#include "platform/core/HeapRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stk {

void ReleaseFreeHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace stk
