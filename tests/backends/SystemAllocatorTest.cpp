#include "backends/desktop/SystemAllocator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

namespace busker {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUSKER_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BUSKER_OWN_ALLOCATOR 1
#endif

long ResidentPages() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident;
}

// Freed small blocks stay with the allocator, the top of the heap pinned by
// one still in use; given back, their pages leave the process's resident set.
TEST(SystemAllocator, GivesFreedPagesBackToTheSystem) {
#if defined(BUSKER_OWN_ALLOCATOR)
  GTEST_SKIP() << "the address sanitizer's allocator keeps its own books";
#endif
  constexpr int kBlocks = 32 * 1024;  // 32 MiB in blocks well under the mmap threshold
  std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
  for (auto& b : blocks) {
    b = std::make_unique<char[]>(1024);
    for (int i = 0; i < 1024; i += 64) b[i] = 1;
  }
  auto pin = std::make_unique<char[]>(1024);
  for (auto& b : blocks) b.reset();
  const long before = ResidentPages();
  SystemAllocator::ReturnFreePages();
  const long freed = (before - ResidentPages()) * sysconf(_SC_PAGESIZE);
  EXPECT_GT(freed, 16L << 20) << "only " << freed << " bytes went back";
}

// The C library would take a large block freed as a sign to serve the next
// ones from its heap, where they stay resident after they are freed too;
// kept apart, a large block's pages go when it does.
TEST(SystemAllocator, LargeBlocksGoBackWhenFreed) {
#if defined(BUSKER_OWN_ALLOCATOR)
  GTEST_SKIP() << "the address sanitizer's allocator keeps its own books";
#endif
  SystemAllocator::KeepLargeBlocksApart();
  auto touched = [](std::size_t bytes) {
    auto b = std::make_unique<char[]>(bytes);
    for (std::size_t i = 0; i < bytes; i += 4096) b[i] = 1;
    return b;
  };
  touched(8 << 20).reset();
  const long before = ResidentPages();
  touched(3 << 20).reset();
  const long kept = (ResidentPages() - before) * sysconf(_SC_PAGESIZE);
  EXPECT_LT(kept, 1L << 20) << kept << " bytes of a freed block stayed";
}

}  // namespace
}  // namespace busker
