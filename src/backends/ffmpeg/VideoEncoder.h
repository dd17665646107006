#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace busker {

// Writes pictures into a video file with FFmpeg's own MPEG-4 encoder, so no
// outside codec is needed; the container follows the file's extension (.mp4,
// .mkv). Lives in the FFmpeg module beside the decoder; only std types cross.
class VideoEncoder {
 public:
  struct Format {
    int width = 320, height = 180;  // even numbers
    int fps = 25;
    int frames = 100;
  };
  // Paints picture i (rows top to bottom, 4 bytes a pixel) before it is encoded.
  using Painter = std::function<void(int i, std::vector<std::uint8_t>& rgba)>;

  virtual ~VideoEncoder() = default;
  // An empty text on success; otherwise what failed, and no file is left.
  virtual std::string Write(const std::string& path, const Format& format, const Painter& paint) = 0;
};

}  // namespace busker

// What the module exports: a new encoder, owned by the caller.
extern "C" busker::VideoEncoder* busker_new_video_encoder();
