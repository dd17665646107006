#pragma once
#include <string>

#include "platform/Component.h"

namespace busker {

// A sound emitter on a scene object. A looping source plays as the music
// track; any other plays its clip once as an effect through the sound device.
class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  bool mute() const { return mute_; }
  void SetMute(bool m);
  void Play();
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);
  void Stop();
  bool isPlaying() const { return playing_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  bool mute_ = false;
  bool playing_ = false;
};

}  // namespace busker
