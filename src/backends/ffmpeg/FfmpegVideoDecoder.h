#pragma once
#include "backends/ffmpeg/VideoDecoder.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace busker {

// The decoder on FFmpeg: demuxes a local file, decodes its first video stream
// and converts each picture to RGBA at the video's own size. Work happens only
// inside ReadFrame, one picture at a time.
class FfmpegVideoDecoder : public VideoDecoder {
 public:
  FfmpegVideoDecoder() = default;
  ~FfmpegVideoDecoder() override;
  FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
  FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

  bool Open(const std::string& path, Info& info, std::string& error) override;
  bool ReadFrame(std::vector<std::uint8_t>& rgba, double& seconds) override;
  bool Rewind() override;
  void Close() override;

 private:
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  SwsContext* scaler_ = nullptr;
  AVFrame* picture_ = nullptr;
  AVPacket* packet_ = nullptr;
  int stream_ = -1;
  int width_ = 0, height_ = 0;
  double timeBase_ = 0;
  std::int64_t startPts_ = 0;
  double frameRate_ = 0;
  long framesRead_ = 0;
  bool draining_ = false;
};

}  // namespace busker
