/*
 * Turns a kind of sound into a clip and a volume, then plays it on an object made for that one
 * effect. The controller's music setting is checked before a clip is chosen, so a silenced effect
 * creates nothing. PauseAll works on the output device and on the music source, not on the single
 * effects.
 */
#include "world/SoundController.h"

#include "core/GameController.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Context.h"

namespace busker {

namespace {
// Draws from the first `count` clips, so count must not exceed the size; zero or less gives null.
const AudioClip* Pick(const std::vector<AudioClip>& clips, int count) {
  if (count <= 0) return nullptr;
  return &clips[Ctx().random.Int(0, count - 1)];
}
const AudioClip* Nth(const std::vector<AudioClip>& clips, std::size_t i) {
  return i < clips.size() ? &clips[i] : nullptr;
}
}  // namespace

void SoundController::PlayClip(SoundType type) {
  GameController* g = gc.get();
  if (!g) g = GameController::Main();
  // With no controller to ask, the effect still plays.
  if (g && !g->sv.music) return;

  const AudioClip* clip = nullptr;
  float volume = 1;
  switch (type) {
    case SoundType::coin:  // never the wallet's clip, which is the last
      // With three clips the count is 2, so index 0 or 1 is drawn; with one clip or none the coin
      // is silent.
      clip = Pick(coinClips, static_cast<int>(coinClips.size()) - 1);
      break;
    case SoundType::coin2:
      clip = coinClips.empty() ? nullptr : &coinClips.back();
      break;
    case SoundType::click: clip = &clickClip; break;
    case SoundType::upgrade1: clip = Nth(upgradeClips, 0); break;
    case SoundType::upgrade2: clip = Nth(upgradeClips, 1), volume = 0.4f; break;
    case SoundType::upgrade3: clip = Nth(upgradeClips, 2), volume = 0.5f; break;
    case SoundType::longCrowd:
      clip = Pick(longCrowdClips, static_cast<int>(longCrowdClips.size())), volume = 0.1f;
      break;
    case SoundType::shortCrowd:
      clip = Pick(shortCrowdClips, static_cast<int>(shortCrowdClips.size())), volume = 0.1f;
      break;
  }
  // An entry without a name counts as no sound, which covers an unset clickClip.
  if (!clip || clip->name.empty()) return;

  Scene& scene = *Ctx().scene;
  GameObject* go = scene.CreateObject(SoundTypeName(type));
  auto* src = go->AddComponent<AudioSource>();
  src->clip = clip->name;
  src->volume = volume;
  src->Play();
  if (GameObject* parent = Sounds.get()) go->SetParent(parent);
  constexpr float pitch = 1;
  // The delay is the clip's playing time, so a pitch other than 1 would have to be set on the
  // source as well.
  scene.Destroy(go, clip->length / pitch);
}

void SoundController::PauseAll(bool pause) {
  // Effects play on the device's own channels, so pausing the device pauses
  // every child of Sounds at once.
  if (auto* out = Ctx().services.audio.get()) out->PauseAll(pause);
  GameController* g = gc.get();
  if (!g) g = GameController::Main();
  if (!g) return;
  // Ending a pause restores the player's setting rather than simply unmuting, so music switched
  // off stays off.
  if (AudioSource* music = g->MusicTheme.get()) music->SetMute(pause ? true : !g->sv.music);
}

}  // namespace busker
