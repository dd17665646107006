#include "content/Media.h"

#include <cstdint>
#include <string>

#include "content/PictureCatalogue.h"
#include "content/SoundSynth.h"
#include "content/UiTheme.h"
#include "platform/Context.h"
#include "platform/SoundLibrary.h"
#include "platform/SpriteLibrary.h"

namespace busker {

void RegisterMedia(Context& ctx) {
  // Pictures are painted when first shown: a session shows few of them.
  PictureCatalogue::Register(ctx.sprites);
  UiTheme::Register(ctx.sprites);
  // Only their lengths are needed to build the street; each sound is made
  // when first played, or earlier by whoever runs the library's remaining
  // work (the window, once its first frame is up).
  SoundLibrary& snd = ctx.sounds;
  for (int i = 0; i < 2; ++i)
    snd.RegisterRecipe("coin_" + std::to_string(i + 1), SoundSynth::CoinClinkFrames(),
                       [i] { return SoundSynth::CoinClink(i); });
  // The last coin clip is the counter's: brighter, so paying in sounds apart.
  snd.RegisterRecipe("coin_3", SoundSynth::CoinCounterFrames(), SoundSynth::CoinCounter);
  snd.RegisterRecipe("click", SoundSynth::ClickFrames(), SoundSynth::Click);
  for (int i = 0; i < 3; ++i)
    snd.RegisterRecipe("upgrade_" + std::to_string(i + 1), SoundSynth::UpgradeJingleFrames(i),
                       [i] { return SoundSynth::UpgradeJingle(i); });
  auto claps = [&snd](const std::string& name, float seconds, float perSecond, std::uint32_t seed) {
    snd.RegisterRecipe(name, SoundSynth::CrowdClapsFrames(seconds),
                       [=] { return SoundSynth::CrowdClaps(seconds, perSecond, seed); });
  };
  claps("crowd_long_1", 3.0f, 14, 11);
  claps("crowd_long_2", 3.5f, 18, 12);
  claps("crowd_short_1", 1.2f, 8, 13);
  claps("crowd_short_2", 1.0f, 6, 14);
  snd.RegisterRecipe("music", SoundSynth::MusicLoopFrames(), SoundSynth::MusicLoop);
}

}  // namespace busker
