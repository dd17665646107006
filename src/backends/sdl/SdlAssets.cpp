/*
 * Finds and reads shipped files by trying each root folder in order. The roots are fixed at
 * construction, and Read and Locate walk the same list.
 */
#include "backends/sdl/SdlAssets.h"

#include <SDL.h>

namespace busker {

namespace {
std::string BasePath() {
  char* p = SDL_GetBasePath();
  std::string base = p ? p : "";
  // The caller owns SDL's string, so it is freed once copied; freeing nullptr does nothing.
  SDL_free(p);
  return base;
}
}  // namespace

SdlAssets::SdlAssets() : roots_(RootsBeside(BasePath())) {}

std::vector<std::string> SdlAssets::RootsBeside(const std::string& base) {
  if (base.empty()) return {""};
  return {base + "assets/", base + "../share/busker/"};
}

bool SdlAssets::Read(const std::string& name, std::vector<std::uint8_t>& bytes) const {
  for (const std::string& root : roots_) {
    SDL_RWops* rw = SDL_RWFromFile((root + name).c_str(), "rb");
    if (!rw) continue;
    const Sint64 size = SDL_RWsize(rw);
    bool ok = size >= 0;
    if (ok) {
      bytes.resize(static_cast<std::size_t>(size));
      // An empty file is a success, while a short read moves on to the next root.
      ok = size == 0 || SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    }
    SDL_RWclose(rw);
    if (ok) return true;
  }
  // A failed read may have left a resized, partly filled buffer.
  bytes.clear();
  return false;
}

std::string SdlAssets::Locate(const std::string& name) const {
  for (const std::string& root : roots_) {
    if (SDL_RWops* rw = SDL_RWFromFile((root + name).c_str(), "rb")) {
      SDL_RWclose(rw);
      return root + name;
    }
  }
  return {};
}

}  // namespace busker
