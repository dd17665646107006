/*
 * Supplies a set number of single-colour frames: OpenSource works out the count and ReadFrame
 * stamps each frame until it is reached.
 */
#include "backends/headless/GeneratedVideoPlayer.h"

#include <cmath>
#include <filesystem>

namespace busker {

bool GeneratedVideoPlayer::OpenSource(const std::string& path, StreamInfo& info, std::string& error) {
  std::error_code ec;
  // With the error_code a failed file check counts as a missing file instead of throwing.
  if (failOpen || (requireFile && !std::filesystem::is_regular_file(path, ec))) {
    error = "cannot open " + path;
    return false;
  }
  ++opens;
  info.width = pictureWidth;
  info.height = pictureHeight;
  info.frameRate = fps;
  // 15 seconds at 30 frames a second give 450 frames, the last stamped 449 / 30, about 14.97.
  total_ = std::lround(duration * fps);
  next_ = 0;
  return true;
}

bool GeneratedVideoPlayer::ReadFrame(std::vector<std::uint8_t>& rgba, double& seconds) {
  if (next_ >= total_) return false;
  rgba.resize(static_cast<std::size_t>(pictureWidth) * pictureHeight * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    for (std::size_t c = 0; c < 4; ++c) rgba[i + c] = colour[c];
  seconds = static_cast<double>(next_) / fps;
  ++next_;
  return true;
}

}  // namespace busker
