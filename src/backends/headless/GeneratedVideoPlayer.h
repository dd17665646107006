#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/VideoPlayer.h"

namespace busker {

// A video player without a decoder: any existing file "plays" as a still of
// one colour for a set duration at a set frame rate, so the timing, looping
// and events are the real ones. failOpen makes every open fail.
class GeneratedVideoPlayer : public VideoPlayer {
 public:
  double duration = 15;
  double fps = 30;
  int pictureWidth = 32, pictureHeight = 18;
  std::array<std::uint8_t, 4> colour{40, 120, 200, 255};
  bool requireFile = true;
  bool failOpen = false;
  int opens = 0;

 protected:
  bool OpenSource(const std::string& path, StreamInfo& info, std::string& error) override;
  bool ReadFrame(std::vector<std::uint8_t>& rgba, double& seconds) override;
  bool Rewind() override {
    next_ = 0;
    return true;
  }
  void CloseSource() override {}

 private:
  long next_ = 0;
  long total_ = 0;
};

}  // namespace busker
