/*
 * Encodes a fixed number of painted pictures into a video file. Write checks the format, sets up
 * container and encoder in a Session, then for each picture calls the painter, converts RGBA to
 * YUV and passes finished packets to the container. The header must come before the first packet,
 * and the trailer after the encoder has been emptied. Setup failures up to creating the file
 * return at once; later ones go through the ok flag.
 */
#include "backends/ffmpeg/FfmpegVideoEncoder.h"

#include <cstdio>
#include <new>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace busker {

namespace {

// Everything one write holds, released in one place whatever step failed.
struct Session {
  AVFormatContext* out = nullptr;
  AVCodecContext* enc = nullptr;
  SwsContext* toYuv = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  bool fileOpen = false;
  ~Session() {
    // Closed before the container is freed, since pb is reached through out.
    if (fileOpen) avio_closep(&out->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(toYuv);
    avcodec_free_context(&enc);
    avformat_free_context(out);
  }
};

}  // namespace

std::string FfmpegVideoEncoder::Write(const std::string& path, const Format& f, const Painter& paint) {
  // Width and height must be even because YUV 4:2:0 keeps one pair of colour samples for each 2 by
  // 2 block of pixels.
  if (f.width <= 0 || f.height <= 0 || f.width % 2 || f.height % 2 || f.fps <= 0 || f.frames <= 0)
    return "unusable video format";
  std::string error;
  {
    Session s;
    auto fail = [&](const char* what) {
      error = what;
      return error;
    };
    if (avformat_alloc_output_context2(&s.out, nullptr, nullptr, path.c_str()) < 0 || !s.out)
      return fail("no container for this file name");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = codec ? avformat_new_stream(s.out, nullptr) : nullptr;
    s.enc = stream ? avcodec_alloc_context3(codec) : nullptr;
    if (!s.enc) return fail("no MPEG-4 encoder");
    s.enc->width = f.width;
    s.enc->height = f.height;
    s.enc->time_base = AVRational{1, f.fps};
    s.enc->framerate = AVRational{f.fps, 1};
    s.enc->pix_fmt = AV_PIX_FMT_YUV420P;
    s.enc->gop_size = f.fps;
    s.enc->flags |= AV_CODEC_FLAG_QSCALE;
    s.enc->global_quality = FF_QP2LAMBDA * 3;
    if (s.out->oformat->flags & AVFMT_GLOBALHEADER) s.enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(s.enc, codec, nullptr) < 0) return fail("cannot open the encoder");
    avcodec_parameters_from_context(stream->codecpar, s.enc);
    // Only a proposal: writing the header may choose another time base, so drain rescales each
    // packet's times to the stream's.
    stream->time_base = s.enc->time_base;
    if (avio_open(&s.out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return fail("cannot create the file");
    s.fileOpen = true;
    bool ok = avformat_write_header(s.out, nullptr) >= 0;
    s.toYuv = sws_getContext(f.width, f.height, AV_PIX_FMT_RGBA, f.width, f.height, AV_PIX_FMT_YUV420P,
                             SWS_BILINEAR, nullptr, nullptr, nullptr);
    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    ok = ok && s.toYuv && s.frame && s.packet;
    if (ok) {
      s.frame->format = s.enc->pix_fmt;
      s.frame->width = f.width;
      s.frame->height = f.height;
      ok = av_frame_get_buffer(s.frame, 0) >= 0;
    }
    auto drain = [&] {
      while (avcodec_receive_packet(s.enc, s.packet) == 0) {
        av_packet_rescale_ts(s.packet, s.enc->time_base, stream->time_base);
        s.packet->stream_index = stream->index;
        if (av_interleaved_write_frame(s.out, s.packet) < 0) ok = false;
      }
    };
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(f.width) * f.height * 4);
    for (int i = 0; ok && i < f.frames; ++i) {
      paint(i, rgba);
      // The encoder may still refer to the last picture's buffer; this gives the frame one of its
      // own before it is overwritten.
      ok = av_frame_make_writable(s.frame) >= 0;
      const std::uint8_t* src[1] = {rgba.data()};
      int srcStride[1] = {f.width * 4};
      sws_scale(s.toYuv, src, srcStride, 0, f.height, s.frame->data, s.frame->linesize);
      // Counted in units of 1 / fps: at 25 a second, picture 50 is shown at 2 s.
      s.frame->pts = i;
      ok = ok && avcodec_send_frame(s.enc, s.frame) >= 0;
      drain();
    }
    if (ok) {
      // A null frame tells the encoder that no more come, so drain gets the packets it still held.
      avcodec_send_frame(s.enc, nullptr);
      drain();
      ok = av_write_trailer(s.out) >= 0;
    }
    if (!ok) error = "cannot encode the video";
  }
  // The session's block has ended, so the file is closed before it is removed.
  if (!error.empty()) std::remove(path.c_str());
  return error;
}

}  // namespace busker

extern "C" __attribute__((visibility("default"))) busker::VideoEncoder* busker_new_video_encoder() {
  return new (std::nothrow) busker::FfmpegVideoEncoder();
}
