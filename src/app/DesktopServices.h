#pragma once

namespace busker {

struct Services;
struct HostOptions;

// The outside services of the desktop game: the store, analytics, attribution
// and notification schedule as files in the data folder, the machine's clock,
// real HTTP and video decoding. The window adds its sound device and link
// opener when it opens.
class DesktopServices {
 public:
  static void Install(Services& s, const HostOptions& o);
};

}  // namespace busker
