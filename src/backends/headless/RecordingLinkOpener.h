#pragma once
#include <string>
#include <vector>

#include "platform/LinkOpener.h"

namespace busker {

// Remembers the web addresses it was asked to open; refuses others.
class RecordingLinkOpener : public LinkOpener {
 public:
  bool Open(const std::string& url) override {
    if (!IsWebAddress(url)) return false;
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace busker
