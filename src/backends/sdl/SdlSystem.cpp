/*
 * Thin wrappers over SDL that keep nothing between calls except the clock's tick rate.
 */
#include "backends/sdl/SdlSystem.h"

#include <SDL.h>

namespace busker {

std::string SdlSystem::PrefPath(const std::string& app) {
  char* p = SDL_GetPrefPath("", app.c_str());
  // SDL allocated the path, so it is copied before the free, which accepts null.
  std::string dir = p ? p : "";
  SDL_free(p);
  return dir;
}

void SdlSystem::ShowWarning(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr);
}

double SdlSystem::Seconds() {
  static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

void SdlSystem::WaitForEvent(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

void SdlSystem::Sleep(double seconds) {
  // Rounds to the nearest millisecond: 0.0166 s waits 17 ms, 0.0004 s waits 0.
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000 + 0.5));
}

}  // namespace busker
