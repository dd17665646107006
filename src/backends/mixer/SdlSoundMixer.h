#pragma once
#include "backends/mixer/SoundMixer.h"

namespace busker {

// SoundMixer on SDL_mixer's channels. SDL's audio subsystem must be up (the
// program's SDL, which the module shares) before Open.
class SdlSoundMixer : public SoundMixer {
 public:
  ~SdlSoundMixer() override;

  bool Open(int rate, int channels, int reserved, std::string& error) override;
  void Close() override;
  Clip* Load(const std::vector<std::uint8_t>& wav, std::string& error) override;
  void Free(Clip* clip) override;
  int Play(int channel, const Clip* clip, int loops) override;
  void Halt(int channel) override;
  int Oldest() override;
  bool Playing(int channel) const override;
  const Clip* On(int channel) const override;
  int Volume(int channel, int volume) const override;
  void Pause(int channel) override;
  void Resume(int channel) override;

 private:
  bool open_ = false;
};

}  // namespace busker
