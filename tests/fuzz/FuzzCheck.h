#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

namespace busker {

// A property the reader must keep for every input. Broken, it aborts, so
// libFuzzer keeps the input as a crash and prints what was broken.
inline void FuzzCheck(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

inline std::string FuzzText(const unsigned char* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace busker
