#pragma once

namespace busker {

// The C library's allocator keeps what was freed for the next allocation,
// and a thread's arena keeps it even when no allocation would come. After a
// large release (the renderer letting go of what is on the card, the content
// builder's leftovers) the free whole pages can go back to the system.
// Costs about a walk over the free lists: call it after such a release, not
// every frame.
class SystemAllocator {
 public:
  static void ReturnFreePages();
};

}  // namespace busker
