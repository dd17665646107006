#pragma once
#include <memory>
#include <string>

#include "backends/desktop/PluginLibrary.h"
#include "platform/VideoPlayer.h"

namespace busker {

class VideoDecoder;

// The video player on FFmpeg: demuxes a local file, decodes its first video
// stream and converts each picture to RGBA at the video's own size. Decoding
// happens inside Advance, only as far as the game clock has come, so the
// player costs nothing while paused and needs no thread. FFmpeg lives in a
// module of its own, loaded when the first source is opened; a player that
// never plays never loads it.
class FfmpegVideoPlayer : public VideoPlayer {
 public:
  static constexpr const char* kModuleFile = "libbusker_ffmpeg.so";

  // modulePath: the FFmpeg module; empty means the program's own (InstallLayout).
  explicit FfmpegVideoPlayer(std::string modulePath = {});
  ~FfmpegVideoPlayer() override;

 protected:
  bool OpenSource(const std::string& path, StreamInfo& info, std::string& error) override;
  bool ReadFrame(std::vector<std::uint8_t>& rgba, double& seconds) override;
  bool Rewind() override;
  void CloseSource() override;

 private:
  // Declared before the decoder, so the decoder goes first.
  PluginLibrary module_;
  std::unique_ptr<VideoDecoder> decoder_;
};

}  // namespace busker
