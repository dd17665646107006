#pragma once
#include <memory>
#include <string>

#include "backends/mixer/SoundMixer.h"

namespace busker {

// Makes the sound device's mixer from the mixer module, which is loaded the
// first time (the window opening its sound), so a headless run never maps
// SDL_mixer and what it pulls in. nullptr when the module is missing or
// broken; the reason is logged by the loader. The module goes with the last
// mixer made from it: a machine without a sound device, whose mixer is
// dropped at once, keeps none of those libraries.
class MixerModule {
 public:
  static std::unique_ptr<SoundMixer> Make(const std::string& modulePath = "");
};

}  // namespace busker
