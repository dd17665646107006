#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace busker {

// One video file decoded to RGBA pictures at the video's own size. The player
// that owns it calls it on the main thread only, as far as its clock has come.
// Lives in the FFmpeg module, which the desktop backend loads on the first
// video; only std types cross, so the module needs nothing of the game.
class VideoDecoder {
 public:
  struct Info {
    int width = 0, height = 0;
    double frameRate = 0;  // 0 when the file does not say
  };

  virtual ~VideoDecoder() = default;
  // Closes whatever was open first; on failure says why in error.
  virtual bool Open(const std::string& path, Info& info, std::string& error) = 0;
  // The next picture (rows top to bottom, 4 bytes a pixel) with its time in
  // seconds from the start; false at the end or on a read error.
  virtual bool ReadFrame(std::vector<std::uint8_t>& rgba, double& seconds) = 0;
  // Back to the first picture.
  virtual bool Rewind() = 0;
  virtual void Close() = 0;
};

}  // namespace busker

// What the module exports: a new decoder, owned by the caller.
extern "C" busker::VideoDecoder* busker_new_video_decoder();
