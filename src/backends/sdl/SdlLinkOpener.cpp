/*
 * Passes web addresses to SDL; a refused address returns false silently, while an SDL failure also
 * logs its reason.
 */
#include "backends/sdl/SdlLinkOpener.h"

#include <SDL.h>

#include "platform/Log.h"

namespace busker {

bool SdlLinkOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  if (SDL_OpenURL(url.c_str()) != 0) {
    LogWarning(std::string("cannot open link: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace busker
