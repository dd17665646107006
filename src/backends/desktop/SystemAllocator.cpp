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

}  // namespace busker
