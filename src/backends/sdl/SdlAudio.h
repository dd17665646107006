#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "backends/mixer/SoundMixer.h"
#include "platform/AudioOutput.h"

namespace busker {

class SoundLibrary;

// The sound device through SDL_mixer (in the mixer module). Effects play on their own channels (32,
// one kept back for music) so they overlap; music loops on its channel and
// keeps playing through scene reloads since nothing but StopMusic or another
// track ends it. Clips come from the sound library and are converted to the
// device's form on first play. Without an audio device (a build server, a
// machine with no sound card) or without the mixer module, everything is
// accepted and nothing is heard.
// The game's PauseAll and the window's suspend (minimised) each hold sound
// paused; it plays again only when neither does.
// SDL_mixer adds the channels up and clips the sum, so every time an effect
// starts, all playing channels are turned down together until their loudest
// samples, the music's included, cannot add up past full scale: a cup tap that
// sends thirty coins to the counter gets quieter coins, never a crackle.
class SdlAudio : public AudioOutput {
 public:
  static constexpr int kChannels = 32;
  // The music sits under the effects; an effect at volume 1 plays at kEffectLevel
  // until the sum would clip.
  static constexpr float kMusicLevel = 0.5f;
  static constexpr float kEffectLevel = 0.8f;
  static constexpr float kHeadroom = 0.97f;  // of full scale, for the rounding of the mixer

  SdlAudio(const SoundLibrary& sounds, std::unique_ptr<SoundMixer> mixer);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayEffect(const std::string& clip, float volume) override;
  void PlayMusic(const std::string& clip, bool loop) override;
  void StopMusic() override;
  void SetMusicMuted(bool muted) override;
  void PauseAll(bool paused) override;
  bool musicPlaying() const override;

  void SetSuspended(bool suspended);
  // Low memory: frees the device's copies of the clips no channel is playing
  // (or holding paused); the next play makes them again from the library.
  void ReleaseIdle();
  bool suspended() const { return suspended_; }
  bool deviceOpen() const { return open_; }
  const std::string& music() const { return music_; }
  // The loudest the playing channels can add up to, as a share of full scale.
  float WorstCaseSum() const;

 private:
  using Clip = SoundMixer::Clip;
  struct Cached {
    Clip* chunk = nullptr;
    std::uint64_t revision = 0;
    float peak = 1;  // the clip's loudest sample, 0..1
  };
  Clip* Chunk(const std::string& clip);
  void ApplyPause();
  float Peak(const Clip* chunk) const;
  void Rebalance();

  const SoundLibrary& sounds_;
  std::unique_ptr<SoundMixer> mixer_;
  bool open_ = false;
  bool audioUp_ = false;
  bool paused_ = false, suspended_ = false, musicMuted_ = false;
  std::string music_;
  std::map<std::string, Cached> chunks_;
  float effectVolume_[kChannels] = {};  // what each channel was asked for, before the common turn-down
};

}  // namespace busker
