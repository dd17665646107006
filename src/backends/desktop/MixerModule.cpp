#include "backends/desktop/MixerModule.h"

#include "backends/desktop/PluginLibrary.h"

namespace busker {

std::unique_ptr<SoundMixer> MixerModule::Make(const std::string& modulePath) {
  // The module stays mapped after the loader goes (PluginLibrary), so the
  // mixer it made may outlive this call.
  PluginLibrary module(modulePath.empty() ? PluginLibrary::BesideProgram(SoundMixer::kModuleFile) : modulePath);
  auto make = module.FindFunction<decltype(busker_new_sound_mixer)>("busker_new_sound_mixer");
  return std::unique_ptr<SoundMixer>(make ? make() : nullptr);
}

}  // namespace busker
