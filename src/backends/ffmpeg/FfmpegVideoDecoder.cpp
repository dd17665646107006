/*
 * Turns a local video file into RGBA pictures, one per ReadFrame call. Open builds the demuxer,
 * decoder, frame and packet; ReadFrame asks the decoder for a picture first and feeds it packets
 * only when it wants more. Rewind seeks back and clears the decoder. Close frees everything and
 * puts the fields back to their starting values, which is why Open, its failure path and the
 * destructor all go through it.
 */
#include "backends/ffmpeg/FfmpegVideoDecoder.h"

#include <new>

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

FfmpegVideoDecoder::~FfmpegVideoDecoder() { Close(); }

void FfmpegVideoDecoder::Close() {
  // The other free calls here null the pointer they are given; this one takes it by value, so it
  // is nulled by hand.
  sws_freeContext(scaler_);
  scaler_ = nullptr;
  av_frame_free(&picture_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  avformat_close_input(&format_);
  stream_ = -1;
  width_ = height_ = 0;
  timeBase_ = frameRate_ = 0;
  startPts_ = 0;
  framesRead_ = 0;
  draining_ = false;
}

bool FfmpegVideoDecoder::Open(const std::string& path, Info& info, std::string& error) {
  Close();
  // Anything half opened is released here, so a failed open leaves nothing behind.
  auto fail = [&](std::string why) {
    Close();
    error = std::move(why);
    return false;
  };
  int rc = avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
  if (rc < 0) return fail("cannot open " + path + ": " + AvError(rc));
  if ((rc = avformat_find_stream_info(format_, nullptr)) < 0) return fail("cannot read " + path + ": " + AvError(rc));
  const AVCodec* codec = nullptr;
  stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream_ < 0 || !codec) return fail("no video stream in " + path);
  AVStream* st = format_->streams[stream_];
  codec_ = avcodec_alloc_context3(codec);
  if (!codec_ || avcodec_parameters_to_context(codec_, st->codecpar) < 0 || avcodec_open2(codec_, codec, nullptr) < 0)
    return fail("cannot decode " + path);
  width_ = codec_->width;
  height_ = codec_->height;
  if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide)
    return fail("unusable picture size in " + path);
  picture_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!picture_ || !packet_) return fail("out of memory");
  timeBase_ = av_q2d(st->time_base);
  startPts_ = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
  AVRational rate = av_guess_frame_rate(format_, st, nullptr);
  frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
  info.width = width_;
  info.height = height_;
  info.frameRate = frameRate_;
  return true;
}

bool FfmpegVideoDecoder::Rewind() {
  if (!format_) return false;
  if (framesRead_ == 0) return true;
  if (av_seek_frame(format_, stream_, startPts_, AVSEEK_FLAG_BACKWARD) < 0) return false;
  // The seek moves only the demuxer; the flush drops pictures the decoder still holds and lets it
  // take packets again after draining.
  avcodec_flush_buffers(codec_);
  draining_ = false;
  framesRead_ = 0;
  return true;
}

bool FfmpegVideoDecoder::ReadFrame(std::vector<std::uint8_t>& rgba, double& seconds) {
  if (!format_) return false;
  while (true) {
    int rc = avcodec_receive_frame(codec_, picture_);
    if (rc == 0) {
      AVFrame* f = picture_;
      // Built again only when the picture's size or format differs from the last one, so a stream
      // that changes midway still comes out at the size Open reported.
      scaler_ = sws_getCachedContext(scaler_, f->width, f->height, static_cast<AVPixelFormat>(f->format), width_,
                                     height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
      if (!scaler_) {
        av_frame_unref(f);
        return false;
      }
      rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
      std::uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
      int stride[4] = {width_ * 4, 0, 0, 0};
      sws_scale(scaler_, f->data, f->linesize, 0, f->height, dst, stride);
      std::int64_t pts = f->best_effort_timestamp;
      double fallback = frameRate_ > 0 ? framesRead_ / frameRate_ : framesRead_ / 30.0;
      // With a start of 1024 and a time base of 1/12800, a timestamp of 1536 gives 512 / 12800 =
      // 0.04 s. Without a timestamp the count of earlier pictures stands in: 50 of them at 25 a
      // second give 2 s.
      seconds = pts == AV_NOPTS_VALUE ? fallback : (pts - startPts_) * timeBase_;
      if (seconds < 0) seconds = 0;
      ++framesRead_;
      av_frame_unref(f);
      return true;
    }
    // EAGAIN means more input is needed; any other code is the end or an error, and while draining
    // there is no input left to give.
    if (rc != AVERROR(EAGAIN) || draining_) return false;
    // The decoder wants input: the next packet of our stream, or the end.
    rc = av_read_frame(format_, packet_);
    if (rc < 0) {
      draining_ = true;
      // A null packet makes the decoder hand out the pictures it still holds back, which would
      // otherwise be lost at the end.
      avcodec_send_packet(codec_, nullptr);
      continue;
    }
    if (packet_->stream_index == stream_) avcodec_send_packet(codec_, packet_);
    av_packet_unref(packet_);
  }
}

}  // namespace busker

extern "C" __attribute__((visibility("default"))) busker::VideoDecoder* busker_new_video_decoder() {
  return new (std::nothrow) busker::FfmpegVideoDecoder();
}
