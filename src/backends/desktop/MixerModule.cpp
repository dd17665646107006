#include "backends/desktop/MixerModule.h"

#include "backends/desktop/PluginLibrary.h"

namespace busker {

namespace {
// The module's mixer with the module itself: the mixer goes first, then the
// module is unmapped (with the libraries only it brought). SDL_mixer leaves
// nothing behind in the process once its device is closed.
class ModuleMixer final : public SoundMixer {
 public:
  ModuleMixer(std::unique_ptr<PluginLibrary> module, std::unique_ptr<SoundMixer> mixer)
      : module_(std::move(module)), mixer_(std::move(mixer)) {}

  bool Open(int rate, int channels, int reserved, std::string& error) override {
    return mixer_->Open(rate, channels, reserved, error);
  }
  void Close() override { mixer_->Close(); }
  Clip* Load(const std::vector<std::uint8_t>& wav, std::string& error) override { return mixer_->Load(wav, error); }
  void Free(Clip* clip) override { mixer_->Free(clip); }
  int Play(int channel, const Clip* clip, int loops) override { return mixer_->Play(channel, clip, loops); }
  void Halt(int channel) override { mixer_->Halt(channel); }
  int Oldest() override { return mixer_->Oldest(); }
  bool Playing(int channel) const override { return mixer_->Playing(channel); }
  const Clip* On(int channel) const override { return mixer_->On(channel); }
  int Volume(int channel, int volume) const override { return mixer_->Volume(channel, volume); }
  void Pause(int channel) override { mixer_->Pause(channel); }
  void Resume(int channel) override { mixer_->Resume(channel); }

 private:
  std::unique_ptr<PluginLibrary> module_;  // declared first: outlives the mixer
  std::unique_ptr<SoundMixer> mixer_;
};
}  // namespace

std::unique_ptr<SoundMixer> MixerModule::Make(const std::string& modulePath) {
  auto module = std::make_unique<PluginLibrary>(
      modulePath.empty() ? PluginLibrary::BesideProgram(SoundMixer::kModuleFile) : modulePath,
      PluginLibrary::Unloads::WithThis);
  auto make = module->FindFunction<decltype(busker_new_sound_mixer)>("busker_new_sound_mixer");
  std::unique_ptr<SoundMixer> mixer(make ? make() : nullptr);
  if (!mixer) return nullptr;
  return std::make_unique<ModuleMixer>(std::move(module), std::move(mixer));
}

}  // namespace busker
