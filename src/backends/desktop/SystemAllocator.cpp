#include "backends/desktop/SystemAllocator.h"

#include <cstdlib>  // tells the GNU C library by its macro
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace busker {

void SystemAllocator::ReturnFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void SystemAllocator::KeepLargeBlocksApart() {
#if defined(__GLIBC__)
  // Setting either bar by hand also ends the C library's raising of them.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

}  // namespace busker
