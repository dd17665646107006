#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace busker {

// Sound output without a device: remembers what was played, for tests and
// the scenario runner. A headless run may play for a simulated year, so only
// the latest effects are kept: past kKept, the older half is let go.
class RecordingAudio : public AudioOutput {
 public:
  static constexpr std::size_t kKept = 8192;

  void PlayEffect(const std::string& clip, float volume) override {
    if (paused_) return;
    if (effects.size() >= kKept) effects.erase(effects.begin(), effects.begin() + kKept / 2);
    effects.push_back({clip, volume});
  }
  void PlayMusic(const std::string& clip, bool) override {
    music = clip;
    ++musicStarts;
  }
  void StopMusic() override { music.clear(); }
  void SetMusicMuted(bool m) override { musicMuted = m; }
  void PauseAll(bool p) override { paused_ = p; }
  bool musicPlaying() const override { return !music.empty(); }
  bool paused() const { return paused_; }

  struct Played {
    std::string clip;
    float volume;
  };
  std::vector<Played> effects;
  std::string music;
  int musicStarts = 0;
  bool musicMuted = false;

 private:
  bool paused_ = false;
};

}  // namespace busker
