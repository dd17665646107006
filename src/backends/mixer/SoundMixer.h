#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace busker {

// The sound device's mixing channels. Lives in the mixer module with
// SDL_mixer and the decoders and synthesisers it brings, none of which a
// headless run needs; the window loads it when it opens its sound. Only std
// types cross, so the module needs nothing of the game. Channels are numbered
// from 0; -1 means any free one (Play) or all of them.
class SoundMixer {
 public:
  struct Clip;  // a clip in the device's form; only the module knows its inside

  static constexpr const char* kModuleFile = "libbusker_mixer.so";
  static constexpr int kMaxVolume = 128;

  virtual ~SoundMixer() = default;
  // Opens the device, 16-bit stereo at rate, with this many channels, the
  // first `reserved` of them never given to Play(-1); false with the reason.
  virtual bool Open(int rate, int channels, int reserved, std::string& error) = 0;
  virtual void Close() = 0;
  // A clip made from a whole WAV file in memory, or nullptr with the reason.
  virtual Clip* Load(const std::vector<std::uint8_t>& wav, std::string& error) = 0;
  virtual void Free(Clip* clip) = 0;
  // The channel it plays on, or -1 when none was free; loops -1 repeats forever.
  virtual int Play(int channel, const Clip* clip, int loops) = 0;
  virtual void Halt(int channel) = 0;
  // The free-for-all channel that has played longest, or -1.
  virtual int Oldest() = 0;
  // Paused counts as playing.
  virtual bool Playing(int channel) const = 0;
  virtual const Clip* On(int channel) const = 0;
  // Sets a channel's volume (0..kMaxVolume; -1 leaves it) and gives the volume it had.
  virtual int Volume(int channel, int volume) const = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
};

}  // namespace busker

// What the module exports: a new mixer, not yet open, owned by the caller.
extern "C" busker::SoundMixer* busker_new_sound_mixer();
