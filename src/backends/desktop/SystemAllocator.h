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
  // For the window's long run beside a graphics driver that allocates and
  // frees large buffers as it draws: a block of 128 KiB or more gets pages of
  // its own, which go back when it is freed, and the top of the heap goes
  // back once a megabyte there is free (less would give back and fault in
  // again what each frame uses). The C library's own rule raises both bars
  // after each large block freed, so the window's heap kept megabytes that
  // nobody used.
  static void KeepLargeBlocksApart();
};

}  // namespace busker
