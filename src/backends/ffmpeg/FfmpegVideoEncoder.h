#pragma once
#include "backends/ffmpeg/VideoEncoder.h"

namespace busker {

// MPEG-4 part 2 at a fixed quality, a key picture every second, converted
// from RGBA with swscale.
class FfmpegVideoEncoder : public VideoEncoder {
 public:
  std::string Write(const std::string& path, const Format& format, const Painter& paint) override;
};

}  // namespace busker
