/*
 * Draws a short looping clip in plain arithmetic and has the FFmpeg module encode it. Write loads
 * the module, gets an encoder from it and passes a callback; the callback has Paint compute the
 * picture for a frame number, with no state carried between frames.
 */
#include "backends/desktop/PromoVideoMaker.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "backends/desktop/FfmpegVideoPlayer.h"
#include "backends/desktop/PluginLibrary.h"
#include "backends/ffmpeg/VideoEncoder.h"

namespace busker {

namespace {

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Fills one frame, pixel by pixel, with later layers covering earlier ones: sky, houses, pavement,
// shadow, drum. The buffer must already hold w * h * 4 bytes, since pixels are written by index.
void Paint(int i, int frames, int w, int h, std::vector<std::uint8_t>& rgba) {
  // t stays below 1 for frames 0 to frames - 1: the last of 100 is at 0.99.
  const float t = static_cast<float>(i) / static_cast<float>(frames);
  const Rgb skyTop{0.16f, 0.1f, 0.36f}, skyLow{0.98f, 0.55f, 0.32f};
  const Rgb fronts[] = {{0.85f, 0.35f, 0.3f}, {0.3f, 0.6f, 0.85f}, {0.95f, 0.8f, 0.3f}, {0.45f, 0.75f, 0.45f}};
  const int street = h * 3 / 4;
  // The drum bounces twice a loop and its shadow follows it on the pavement.
  const float bounce = std::fabs(std::sin(t * 6.2831853f * 2));
  // At height 180 the street line is 135, so the drum's centre moves between 117 at rest and 54 at
  // the top of a bounce.
  const float cx = w * 0.5f, cy = street - 18 - bounce * h * 0.35f, radius = h * 0.11f;
  const int scroll = static_cast<int>(t * w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Rgb c = Mix(skyTop, skyLow, static_cast<float>(y) / static_cast<float>(street));
      int sx = x + scroll;
      int house = (sx / 48) % 4;
      // Houses are 48 pixels wide and take one of three heights; with the street at 135 the roofs
      // are at 95, 81 or 67.
      int roof = street - 40 - ((sx / 48) * 37 % 3) * 14;
      if (y >= roof && y < street) {
        c = fronts[house];
        bool window = (sx % 48) > 10 && (sx % 48) < 22 && ((y - roof) % 18) > 5 && ((y - roof) % 18) < 13;
        if (window) c = {1.0f, 0.92f, 0.6f};
      }
      if (y >= street) c = Mix({0.35f, 0.33f, 0.38f}, {0.2f, 0.19f, 0.24f}, static_cast<float>(y - street) / (h - street));
      // Tripling the vertical distance flattens the shadow's circle into an ellipse a third as
      // high as it is wide.
      float dx = x - cx, sy = (y - (street + 6)) * 3.0f;
      // The squared size falls from 1.2 to 0.6 of the drum's as it rises, so the shadow shrinks.
      if (y >= street && dx * dx + sy * sy < radius * radius * (1.2f - bounce * 0.6f)) c = Mix(c, {0, 0, 0}, 0.45f);
      float dy = y - cy;
      if (dx * dx + dy * dy < radius * radius) {
        bool rim = std::fabs(dy) > radius * 0.55f;
        c = rim ? Rgb{0.95f, 0.95f, 0.9f} : Rgb{0.85f, 0.15f, 0.2f};
      }
      std::size_t p = (static_cast<std::size_t>(y) * w + x) * 4;
      rgba[p] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
      rgba[p + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
      rgba[p + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
      rgba[p + 3] = 255;
    }
  }
}

}  // namespace

std::string PromoVideoMaker::Write(const std::string& path, const std::string& modulePath) {
  PluginLibrary module(modulePath.empty() ? PluginLibrary::BesideProgram(FfmpegVideoPlayer::kModuleFile)
                                          : modulePath);
  auto make = module.FindFunction<decltype(busker_new_video_encoder)>("busker_new_video_encoder");
  // Declared after the module, so the encoder is destroyed before the module's handle is closed.
  std::unique_ptr<VideoEncoder> encoder(make ? make() : nullptr);
  if (!encoder) return "video encoding is unavailable (" + module.error() + ")";
  VideoEncoder::Format f;
  f.width = 320;
  f.height = 180;
  f.fps = 25;
  f.frames = 100;
  return encoder->Write(path, f, [&](int i, std::vector<std::uint8_t>& rgba) { Paint(i, f.frames, f.width, f.height, rgba); });
}

}  // namespace busker
