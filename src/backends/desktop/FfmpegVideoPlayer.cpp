#include "backends/desktop/FfmpegVideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace busker {

namespace {
constexpr int kMaxSide = 8192;

std::string AvError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buf, sizeof buf);
  return buf;
}
}  // namespace

struct FfmpegVideoPlayer::Decoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* picture = nullptr;
  AVPacket* packet = nullptr;
  int stream = -1;
  int width = 0, height = 0;
  double timeBase = 0;
  std::int64_t startPts = 0;
  double frameRate = 0;
  long framesRead = 0;
  bool draining = false;

  ~Decoder() {
    sws_freeContext(scaler);
    av_frame_free(&picture);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

FfmpegVideoPlayer::FfmpegVideoPlayer() = default;

FfmpegVideoPlayer::~FfmpegVideoPlayer() { CloseSource(); }

void FfmpegVideoPlayer::CloseSource() { d_.reset(); }

bool FfmpegVideoPlayer::OpenSource(const std::string& path, StreamInfo& info, std::string& error) {
  d_.reset();
  auto d = std::make_unique<Decoder>();
  int rc = avformat_open_input(&d->format, path.c_str(), nullptr, nullptr);
  if (rc < 0) {
    error = "cannot open " + path + ": " + AvError(rc);
    return false;
  }
  if ((rc = avformat_find_stream_info(d->format, nullptr)) < 0) {
    error = "cannot read " + path + ": " + AvError(rc);
    return false;
  }
  const AVCodec* codec = nullptr;
  d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (d->stream < 0 || !codec) {
    error = "no video stream in " + path;
    return false;
  }
  AVStream* st = d->format->streams[d->stream];
  d->codec = avcodec_alloc_context3(codec);
  if (!d->codec || avcodec_parameters_to_context(d->codec, st->codecpar) < 0 ||
      (rc = avcodec_open2(d->codec, codec, nullptr)) < 0) {
    error = "cannot decode " + path;
    return false;
  }
  d->width = d->codec->width;
  d->height = d->codec->height;
  if (d->width <= 0 || d->height <= 0 || d->width > kMaxSide || d->height > kMaxSide) {
    error = "unusable picture size in " + path;
    return false;
  }
  d->picture = av_frame_alloc();
  d->packet = av_packet_alloc();
  if (!d->picture || !d->packet) {
    error = "out of memory";
    return false;
  }
  d->timeBase = av_q2d(st->time_base);
  d->startPts = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
  AVRational rate = av_guess_frame_rate(d->format, st, nullptr);
  d->frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
  info.width = d->width;
  info.height = d->height;
  info.frameRate = d->frameRate;
  d_ = std::move(d);
  return true;
}

bool FfmpegVideoPlayer::Rewind() {
  if (!d_) return false;
  if (d_->framesRead == 0) return true;
  if (av_seek_frame(d_->format, d_->stream, d_->startPts, AVSEEK_FLAG_BACKWARD) < 0) return false;
  avcodec_flush_buffers(d_->codec);
  d_->draining = false;
  d_->framesRead = 0;
  return true;
}

bool FfmpegVideoPlayer::ReadFrame(std::vector<std::uint8_t>& rgba, double& seconds) {
  if (!d_) return false;
  Decoder& d = *d_;
  while (true) {
    int rc = avcodec_receive_frame(d.codec, d.picture);
    if (rc == 0) {
      AVFrame* f = d.picture;
      d.scaler = sws_getCachedContext(d.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                      d.width, d.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                      nullptr);
      if (!d.scaler) {
        av_frame_unref(f);
        return false;
      }
      rgba.resize(static_cast<std::size_t>(d.width) * d.height * 4);
      std::uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
      int stride[4] = {d.width * 4, 0, 0, 0};
      sws_scale(d.scaler, f->data, f->linesize, 0, f->height, dst, stride);
      std::int64_t pts = f->best_effort_timestamp;
      double fallback = d.frameRate > 0 ? d.framesRead / d.frameRate : d.framesRead / 30.0;
      seconds = pts == AV_NOPTS_VALUE ? fallback : (pts - d.startPts) * d.timeBase;
      if (seconds < 0) seconds = 0;
      ++d.framesRead;
      av_frame_unref(f);
      return true;
    }
    if (rc != AVERROR(EAGAIN) || d.draining) return false;
    // The decoder wants input: the next packet of our stream, or the end.
    rc = av_read_frame(d.format, d.packet);
    if (rc < 0) {
      d.draining = true;
      avcodec_send_packet(d.codec, nullptr);
      continue;
    }
    if (d.packet->stream_index == d.stream) avcodec_send_packet(d.codec, d.packet);
    av_packet_unref(d.packet);
  }
}

}  // namespace busker
