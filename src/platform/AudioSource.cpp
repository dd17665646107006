/*
 * Sends a looping source to the shared music track and any other to one-shot effects. Only a
 * looping Play sets playing_, so isPlaying stays false for effects.
 */
#include "platform/AudioSource.h"

#include "platform/AudioOutput.h"
#include "platform/Context.h"

namespace busker {

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  if (loop && playing_)
    if (auto* a = Ctx().services.audio.get()) a->SetMusicMuted(m);
}

void AudioSource::Play() {
  auto* a = Ctx().services.audio.get();
  if (!a || clip.empty()) return;
  if (loop) {
    playing_ = true;
    a->PlayMusic(clip, true);
    // Muted music still starts, so SetMute can bring it back without another Play.
    a->SetMusicMuted(mute_);
  } else if (!mute_) {
    a->PlayEffect(clip, volume);
  }
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (mute_) return;
  if (auto* a = Ctx().services.audio.get()) a->PlayEffect(clipName, volume * volumeScale);
}

void AudioSource::Stop() {
  if (loop && playing_)
    if (auto* a = Ctx().services.audio.get()) a->StopMusic();
  playing_ = false;
}

void AudioSource::OnDestroy() {
  // A source kept across loads leaves its music running.
  if (loop && playing_ && !gameObject()->keptAcrossLoads()) Stop();
}

}  // namespace busker
