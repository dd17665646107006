#pragma once

namespace busker::test {

// The death-test style that gives a case a process no earlier test touched:
// the program started anew ("threadsafe"). Under a CPU emulator the program
// cannot start itself (the kernel does not run its machine code), so there
// the child is only forked; CTest gives every case a process of its own, so
// nothing has been loaded before it either way.
#ifdef BUSKER_EMULATED
inline constexpr const char* kFreshProcessStyle = "fast";
#else
inline constexpr const char* kFreshProcessStyle = "threadsafe";
#endif

}  // namespace busker::test
