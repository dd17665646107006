#pragma once
#include <string>

namespace busker {

// Makes the promoted video the reference server hands out: four seconds at
// 320x180, a dusk sky behind a drum that bounces over a scrolling street of
// coloured house fronts, encoded by the FFmpeg module. Made by us, so nothing
// outside has to ship or be fetched.
class PromoVideoMaker {
 public:
  // An empty text on success; otherwise why not. modulePath: the FFmpeg
  // module; empty means the one beside the program.
  static std::string Write(const std::string& path, const std::string& modulePath = {});
};

}  // namespace busker
