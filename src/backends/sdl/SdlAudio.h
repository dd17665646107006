#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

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
// The device can also be opened later, on a thread of its own (OpenSoon):
// opening it loads the mixer module and its libraries and waits on the sound
// system, which a starting window has better use for. Until it is open,
// effects go unheard and the music asked for is kept, to start once it is.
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

  using MixerMaker = std::function<std::unique_ptr<SoundMixer>()>;

  // Opens the device now with this mixer.
  SdlAudio(const SoundLibrary& sounds, std::unique_ptr<SoundMixer> mixer);
  // No device until OpenSoon.
  explicit SdlAudio(const SoundLibrary& sounds);
  ~SdlAudio() override;
  // Starts SDL's sound here (SDL starts its subsystems unguarded, so on the
  // thread that runs the window), then makes the mixer and opens the device
  // on a thread of its own, with the music asked for so far made ready there
  // too. The calls after that thread is done find the device open. Only once.
  void OpenSoon(MixerMaker make);
  // Made without a device and not yet told to open one.
  bool waitingToOpen() const { return !openTried_; }
  // Its opening thread runs or has not been taken in yet.
  bool opening() const { return opener_.joinable(); }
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
  // The clip in the device's form, with its reason when it cannot be made;
  // logs nothing, as the opening thread uses it too.
  bool Convert(const std::string& clip, std::string& error);
  bool OpenMixer(std::string& error);
  // Takes in what the opening thread did, once it is done.
  void Settle();
  void ApplyPause();
  float Peak(const Clip* chunk) const;
  void Rebalance();

  const SoundLibrary& sounds_;
  std::unique_ptr<SoundMixer> mixer_;
  bool open_ = false;
  bool audioUp_ = false;
  bool openTried_ = false;
  bool musicLoop_ = true;
  std::thread opener_;
  std::atomic<bool> openerDone_{false};
  bool openerOpened_ = false;     // written by the opener, read after openerDone_
  std::string openerProblem_;     // the same
  bool paused_ = false, suspended_ = false, musicMuted_ = false;
  std::string music_;
  std::map<std::string, Cached> chunks_;
  float effectVolume_[kChannels] = {};  // what each channel was asked for, before the common turn-down
};

}  // namespace busker
