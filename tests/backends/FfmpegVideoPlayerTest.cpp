/*
 * Encodes a tiny two-colour video with FFmpeg, then plays it through the player to check picture
 * timing, colours, looping and failures. The fixture writes a fresh file for each test and gathers
 * the player's signals in one string, so their order is checked along with their number. Time
 * moves only through Advance, which makes the picture counts exact. The last test runs in its own
 * process, because whether the decoding module is mapped depends on what ran before.
 */
#include "backends/desktop/FfmpegVideoPlayer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include "backends/LoadedModules.h"
#include "backends/TempFolder.h"
#include "support/FreshProcess.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace busker {
namespace {

using Rgb = std::array<int, 3>;

// Writes a small MPEG-4 video: `frames` pictures at `fps`, each one colour,
// the first half red, the second half blue. Returns an empty string on
// success, else what failed.
std::string WriteTestVideo(const std::string& path, int width, int height, int fps, int frames) {
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, "matroska", path.c_str()) < 0) return "no muxer";
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* stream = avformat_new_stream(out, nullptr);
  AVCodecContext* enc = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!enc || !stream) return "no encoder";
  enc->width = width;
  enc->height = height;
  enc->time_base = AVRational{1, fps};
  enc->framerate = AVRational{fps, 1};
  enc->pix_fmt = AV_PIX_FMT_YUV420P;
  enc->gop_size = 4;
  // A fixed, fine quantiser keeps the decoded colours close to the painted ones, which the
  // tolerance in ExpectColour relies on.
  enc->flags |= AV_CODEC_FLAG_QSCALE;
  enc->global_quality = FF_QP2LAMBDA * 2;
  // Some containers keep the codec headers in the file header rather than in the packets. The
  // encoder has to know this before it is opened.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(enc, codec, nullptr) < 0) return "cannot open encoder";
  avcodec_parameters_from_context(stream->codecpar, enc);
  stream->time_base = enc->time_base;
  if (avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot open file";
  if (avformat_write_header(out, nullptr) < 0) return "cannot write header";

  SwsContext* toYuv = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
  AVFrame* frame = av_frame_alloc();
  frame->format = enc->pix_fmt;
  frame->width = width;
  frame->height = height;
  av_frame_get_buffer(frame, 0);
  AVPacket* packet = av_packet_alloc();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  // Writes out every packet the encoder has ready, which may be none or several per picture.
  // Writing the header may have changed the stream's time base, so timestamps are converted from
  // the encoder's units first.
  auto drain = [&] {
    while (avcodec_receive_packet(enc, packet) == 0) {
      av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(out, packet);
    }
  };
  for (int i = 0; i < frames; ++i) {
    bool red = i < frames / 2;
    for (std::size_t p = 0; p < rgba.size(); p += 4) {
      rgba[p] = red ? 220 : 20;
      rgba[p + 1] = 30;
      rgba[p + 2] = red ? 40 : 230;
      rgba[p + 3] = 255;
    }
    // The encoder may still hold a reference to the previous picture's buffer; this gives the
    // frame its own copy before it is painted over.
    av_frame_make_writable(frame);
    const std::uint8_t* src[1] = {rgba.data()};
    int srcStride[1] = {width * 4};
    sws_scale(toYuv, src, srcStride, 0, height, frame->data, frame->linesize);
    // Counted in units of 1/fps, so at 10 fps picture 4 is due at 0.4 seconds.
    frame->pts = i;
    avcodec_send_frame(enc, frame);
    drain();
  }
  // A null frame tells the encoder that the input has ended. It then releases the packets it held
  // back, which must be written before the trailer.
  avcodec_send_frame(enc, nullptr);
  drain();
  av_write_trailer(out);
  avio_closep(&out->pb);
  av_packet_free(&packet);
  av_frame_free(&frame);
  sws_freeContext(toYuv);
  avcodec_free_context(&enc);
  avformat_free_context(out);
  return "";
}

// Reads one pixel of the current picture, taking rows as tightly packed RGBA with no padding;
// alpha is left out. In a 64-wide picture, x 2, y 1 starts at byte (64 + 2) * 4 = 264.
Rgb PixelAt(const VideoPlayer& p, int x, int y) {
  const auto& f = p.frame();
  std::size_t i = (static_cast<std::size_t>(y) * p.width() + x) * 4;
  return {f[i], f[i + 1], f[i + 2]};
}

// Samples two opposite corners and the centre, so a wrong stride or a partly converted picture
// shows up. Lossy coding and the trip through YUV shift values a little, hence the tolerance of 12
// per channel.
void ExpectColour(const VideoPlayer& p, Rgb want) {
  for (auto [x, y] : {std::pair{0, 0}, std::pair{p.width() / 2, p.height() / 2}, std::pair{p.width() - 1, p.height() - 1}}) {
    Rgb got = PixelAt(p, x, y);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(got[c], want[c], 12) << "channel " << c << " at " << x << "," << y << " frame " << p.frameCount();
  }
}

// Gives each test a 64x32 video of 8 pictures at 10 fps: 0.8 seconds, with the change from red to
// blue at 0.4.
class FfmpegVideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = (dir / "promo.mkv").string();
    ASSERT_EQ(WriteTestVideo(file, 64, 32, 10, 8), "");
    connections.push_back(player.prepared.Add([&] { events += "prepared "; }));
    connections.push_back(player.started.Add([&] { events += "started "; }));
    connections.push_back(player.finished.Add([&] { events += "finished "; }));
    connections.push_back(player.failed.Add([&](const std::string&) { events += "failed "; }));
  }
  // Plays in steps of 25 ms, four to a picture. Adding 0.5 rounds the step count, so 0.35 seconds
  // gives 14 steps even if the product lands just under 14.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 40 + 0.5); ++i) player.Advance(0.025);
  }
  TempFolder dir;
  std::string file;
  FfmpegVideoPlayer player;
  std::string events;
  // Declared last and so destroyed first, before the string and the player that the handlers are
  // tied to.
  std::vector<Connection> connections;
};

TEST_F(FfmpegVideoPlayerTest, DecodesPicturesAtTheirTimesInTheirColours) {
  player.SetSource(file);
  player.Play();
  // A step of zero length is enough to open the file and show the first picture.
  player.Advance(0);
  ASSERT_EQ(events, "prepared started ");
  EXPECT_EQ(player.width(), 64);
  EXPECT_EQ(player.height(), 32);
  EXPECT_NEAR(player.frameRate(), 10, 1e-6);
  ASSERT_EQ(player.frame().size(), 64u * 32u * 4u);
  EXPECT_EQ(player.frameCount(), 1u);
  ExpectColour(player, {220, 30, 40});
  Run(0.35);
  // By 0.35 seconds the pictures due at 0, 0.1, 0.2 and 0.3 have been shown, all of them red. The
  // checks sit halfway between two pictures, so rounding in the summed steps cannot change the
  // count.
  EXPECT_EQ(player.frameCount(), 4u);
  ExpectColour(player, {220, 30, 40});
  Run(0.1);
  // At 0.45 the picture due at 0.4 is up, the first blue one.
  EXPECT_EQ(player.frameCount(), 5u);
  ExpectColour(player, {20, 30, 230});
  Run(0.4);
  EXPECT_EQ(player.frameCount(), 8u);
  EXPECT_EQ(player.state(), VideoPlayer::State::Finished);
  EXPECT_EQ(events, "prepared started finished ");
}

TEST_F(FfmpegVideoPlayerTest, LoopsBackToTheFirstPicture) {
  player.isLooping = true;
  player.SetSource(file);
  player.Play();
  player.Advance(0);
  Run(0.85);
  // The end of a round raises finished even when looping, but started is not raised again.
  EXPECT_EQ(events, "prepared started finished ");
  EXPECT_TRUE(player.isPlaying());
  // The count runs on across rounds: 8 pictures, then the first one again at 0.8 seconds. At 1.25
  // seconds the second round is 0.45 in, so 8 + 5 = 13 and the picture is blue.
  EXPECT_EQ(player.frameCount(), 9u);
  ExpectColour(player, {220, 30, 40});
  Run(0.4);
  EXPECT_EQ(player.frameCount(), 13u);
  ExpectColour(player, {20, 30, 230});
}

TEST_F(FfmpegVideoPlayerTest, UnreadableFileFails) {
  std::ofstream(dir / "broken.mkv") << "this is no video";
  player.SetSource((dir / "broken.mkv").string());
  player.Play();
  player.Advance(0.1);
  EXPECT_EQ(events, "failed ");
  EXPECT_TRUE(player.frame().empty());
  player.SetSource((dir / "missing.mkv").string());
  player.Play();
  player.Advance(0.1);
  // A failed source does not block the next one; each failure is reported once.
  EXPECT_EQ(events, "failed failed ");
}

TEST_F(FfmpegVideoPlayerTest, MissingModuleFailsEveryOpenWithTheReason) {
  // The path names a module that is not in the temporary folder, so the video itself is fine and
  // only the decoder is missing.
  FfmpegVideoPlayer orphan((dir / "libbusker_ffmpeg.so").string());
  std::vector<std::string> errors;
  auto failedTie = orphan.failed.Add([&](const std::string& e) { errors.push_back(e); });
  orphan.SetSource(file);
  // The second round checks that a missing module is reported again on a new Play, not just the
  // first time.
  for (int attempt = 0; attempt < 2; ++attempt) {
    orphan.Play();
    orphan.Advance(0.1);
    EXPECT_EQ(orphan.state(), VideoPlayer::State::Failed);
    EXPECT_TRUE(orphan.frame().empty());
  }
  ASSERT_EQ(errors.size(), 2u);
  for (auto& e : errors) {
    EXPECT_NE(e.find("video decoding is unavailable"), std::string::npos) << e;
    EXPECT_NE(e.find((dir / "libbusker_ffmpeg.so").string()), std::string::npos) << e;
  }
}

// FFmpeg itself is linked into this test program to write its videos, so the
// check looks for our module; a fresh process makes sure no earlier test
// loaded it.
TEST(FfmpegVideoPlayerModule, LoadsOnTheFirstOpenOnly) {
  GTEST_FLAG_SET(death_test_style, test::kFreshProcessStyle);
  // Each bit of the exit code marks one broken expectation: 1 mapped before any use, 2 mapped by
  // Prepare already, 4 still unmapped after Advance, 8 not in the Failed state. An outcome of 10
  // would mean 2 and 8 together. The source does not exist, so the module has to load even for an
  // open that fails.
  EXPECT_EXIT(
      {
        int code = 0;
        if (IsMapped(FfmpegVideoPlayer::kModuleFile)) code |= 1;
        FfmpegVideoPlayer player;
        player.SetSource("/nonexistent/promo.mkv");
        player.Prepare();
        if (IsMapped(FfmpegVideoPlayer::kModuleFile)) code |= 2;
        player.Advance(0.1);
        if (!IsMapped(FfmpegVideoPlayer::kModuleFile)) code |= 4;
        if (player.state() != VideoPlayer::State::Failed) code |= 8;
        std::fprintf(stderr, "outcome %d\n", code);
        std::_Exit(code);
      },
      ::testing::ExitedWithCode(0), "outcome 0");
}

}  // namespace
}  // namespace busker
