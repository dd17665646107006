#pragma once
#include <string>

namespace busker {

// Opens a web address in the system's browser or store app. Only http and
// https addresses are ever opened; anything else is refused and false returned.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual bool Open(const std::string& url) = 0;
  static bool IsWebAddress(const std::string& url);
};

}  // namespace busker
