#pragma once
#include <string>

namespace busker {

// The sound device as the game sees it: named clips played as overlapping
// effects on their own channels, one looping music track, and a pause for all.
// The window plays them for real; headless runs record them.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void PlayEffect(const std::string& clip, float volume) = 0;
  virtual void PlayMusic(const std::string& clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual void SetMusicMuted(bool muted) = 0;
  virtual void PauseAll(bool paused) = 0;
  virtual bool musicPlaying() const = 0;
};

}  // namespace busker
