#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// A folder for the files a fuzzer needs, in the working folder (scripts/fuzz
// runs each fuzzer in its own), made anew at its first use. libFuzzer may end
// the process without exit handlers, so nothing relies on a clean-up.
inline const std::filesystem::path& FuzzScratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::current_path() / "scratch";
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace busker
