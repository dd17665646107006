#pragma once
#include "platform/LinkOpener.h"

namespace busker {

// Opens web addresses with the system's handler through SDL_OpenURL, never a
// shell; anything but http and https is refused before SDL sees it.
class SdlLinkOpener : public LinkOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace busker
