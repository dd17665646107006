#include "content/Media.h"

#include "content/PictureCatalogue.h"
#include "content/SoundSynth.h"
#include "content/UiTheme.h"
#include "platform/Context.h"
#include "platform/SoundLibrary.h"
#include "platform/SpriteLibrary.h"

namespace busker {

void RegisterMedia(Context& ctx) {
  SoundLibrary& snd = ctx.sounds;
  for (int i = 0; i < 3; ++i) snd.Register("coin_" + std::to_string(i + 1), SoundSynth::CoinClink(i));
  // The last coin clip is the counter's: brighter, so paying in sounds apart.
  snd.Register("coin_3", SoundSynth::CoinCounter());
  snd.Register("click", SoundSynth::Click());
  for (int i = 0; i < 3; ++i) snd.Register("upgrade_" + std::to_string(i + 1), SoundSynth::UpgradeJingle(i));
  snd.Register("crowd_long_1", SoundSynth::CrowdClaps(3.0f, 14, 11));
  snd.Register("crowd_long_2", SoundSynth::CrowdClaps(3.5f, 18, 12));
  snd.Register("crowd_short_1", SoundSynth::CrowdClaps(1.2f, 8, 13));
  snd.Register("crowd_short_2", SoundSynth::CrowdClaps(1.0f, 6, 14));
  snd.Register("music", SoundSynth::MusicLoop());

  PictureCatalogue::Each([&](const std::string& name, const busker::Picture& p) {
    ctx.sprites.Register(name, p.width(), p.height(), p.rgba());
  });
  UiTheme::Register(ctx.sprites);
}

}  // namespace busker
