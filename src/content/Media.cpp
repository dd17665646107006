#include "content/Media.h"

#include <string>
#include <thread>
#include <vector>

#include "content/PictureCatalogue.h"
#include "content/SoundSynth.h"
#include "content/UiTheme.h"
#include "platform/Context.h"
#include "platform/SoundLibrary.h"
#include "platform/SpriteLibrary.h"

namespace busker {

namespace {
struct Drawn {
  std::string name;
  busker::Picture picture;
  PictureBorder border;
};
}  // namespace

void RegisterMedia(Context& ctx) {
  // The pictures are drawn on a second thread while the sounds are made:
  // both are plain work on their own data, and start-up waits for the slower.
  std::vector<Drawn> drawn;
  std::thread painter([&drawn] {
    PictureCatalogue::Each([&](const std::string& name, const busker::Picture& p) { drawn.push_back({name, p, {}}); });
    UiTheme::Each([&](const UiTheme::Entry& e) { drawn.push_back({e.name, e.picture, e.border}); });
  });
  // The music loop is the longest sound to make: it gets a thread of its own.
  SoundSynth::Samples music;
  std::thread composer([&music] { music = SoundSynth::MusicLoop(); });
  SoundLibrary& snd = ctx.sounds;
  for (int i = 0; i < 2; ++i) snd.Register("coin_" + std::to_string(i + 1), SoundSynth::CoinClink(i));
  // The last coin clip is the counter's: brighter, so paying in sounds apart.
  snd.Register("coin_3", SoundSynth::CoinCounter());
  snd.Register("click", SoundSynth::Click());
  for (int i = 0; i < 3; ++i) snd.Register("upgrade_" + std::to_string(i + 1), SoundSynth::UpgradeJingle(i));
  snd.Register("crowd_long_1", SoundSynth::CrowdClaps(3.0f, 14, 11));
  snd.Register("crowd_long_2", SoundSynth::CrowdClaps(3.5f, 18, 12));
  snd.Register("crowd_short_1", SoundSynth::CrowdClaps(1.2f, 8, 13));
  snd.Register("crowd_short_2", SoundSynth::CrowdClaps(1.0f, 6, 14));
  composer.join();
  snd.Register("music", music);

  painter.join();
  // Moved, not copied: a copy would leave the painter thread's pages behind.
  for (Drawn& d : drawn) {
    const int w = d.picture.width(), h = d.picture.height();
    ctx.sprites.Register(d.name, w, h, std::move(d.picture).TakeRgba(), d.border);
  }
}

}  // namespace busker
