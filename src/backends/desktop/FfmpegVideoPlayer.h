#pragma once
#include <memory>

#include "platform/VideoPlayer.h"

namespace busker {

// The video player on FFmpeg: demuxes a local file, decodes its first video
// stream and converts each picture to RGBA at the video's own size. Decoding
// happens inside Advance, only as far as the game clock has come, so the
// player costs nothing while paused and needs no thread.
class FfmpegVideoPlayer : public VideoPlayer {
 public:
  FfmpegVideoPlayer();
  ~FfmpegVideoPlayer() override;

 protected:
  bool OpenSource(const std::string& path, StreamInfo& info, std::string& error) override;
  bool ReadFrame(std::vector<std::uint8_t>& rgba, double& seconds) override;
  bool Rewind() override;
  void CloseSource() override;

 private:
  struct Decoder;
  std::unique_ptr<Decoder> d_;
};

}  // namespace busker
