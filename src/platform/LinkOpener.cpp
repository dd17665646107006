/*
 * Accepts an address by its text alone, ignoring the case of the scheme.
 */
#include "platform/LinkOpener.h"

#include <algorithm>
#include <cctype>

namespace busker {

bool LinkOpener::IsWebAddress(const std::string& url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; });
  return scheme && clean && url.size() > (lower[4] == 's' ? 8u : 7u);
}

}  // namespace busker
