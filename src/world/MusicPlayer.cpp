#include "world/MusicPlayer.h"

#include "core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/Context.h"

namespace busker {

namespace {
struct MusicPlayerStatics {
  Weak<MusicPlayer> instance;
};
}  // namespace

MusicPlayer* MusicPlayer::Instance() { return Ctx().Statics<MusicPlayerStatics>().instance.get(); }

void MusicPlayer::Awake() {
  auto& st = Ctx().Statics<MusicPlayerStatics>();
  Scene& scene = *Ctx().scene;
  if (MusicPlayer* other = st.instance.get(); other && other != this) {
    // Hidden first, so that its audio source never wakes and the tag lookup
    // of the game controller cannot find it.
    gameObject()->SetActive(false);
    scene.Destroy(gameObject());
    return;
  }
  st.instance = this;
  scene.DontDestroyOnLoad(gameObject());
  gc = GameController::Main();
  if (GameController* g = gc.get()) g->MusicTheme = gameObject()->GetComponent<AudioSource>();
}

}  // namespace busker
