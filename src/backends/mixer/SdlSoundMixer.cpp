/*
 * Plays clips by handing each call to SDL_mixer, whose device and channels belong to the whole
 * process and not to this object. Open has to succeed before Load or Play can work, and clips go
 * back through Free before Close. open_ only records whether there is a device to close.
 */
#include "backends/mixer/SdlSoundMixer.h"

#include <new>

#include <SDL_mixer.h>

namespace busker {

namespace {
// A clip is an SDL_mixer chunk behind the opaque name; it only ever goes back.
Mix_Chunk* Chunk(const SoundMixer::Clip* clip) {
  return reinterpret_cast<Mix_Chunk*>(const_cast<SoundMixer::Clip*>(clip));
}
SoundMixer::Clip* AsClip(Mix_Chunk* chunk) { return reinterpret_cast<SoundMixer::Clip*>(chunk); }
}  // namespace

SdlSoundMixer::~SdlSoundMixer() { Close(); }

bool SdlSoundMixer::Open(int rate, int channels, int reserved, std::string& error) {
  // SDL_mixer counts its opens, so opening again without this would leave the earlier one
  // outstanding.
  Close();
  if (Mix_OpenAudio(rate, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(channels);
  Mix_ReserveChannels(reserved);
  return true;
}

void SdlSoundMixer::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  open_ = false;
}

SoundMixer::Clip* SdlSoundMixer::Load(const std::vector<std::uint8_t>& wav, std::string& error) {
  // The 1 makes SDL_mixer close the stream itself, also on failure. The chunk holds its own
  // samples, so wav need only last for this call.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) error = Mix_GetError();
  return AsClip(chunk);
}

void SdlSoundMixer::Free(Clip* clip) { Mix_FreeChunk(Chunk(clip)); }

int SdlSoundMixer::Play(int channel, const Clip* clip, int loops) {
  return Mix_PlayChannel(channel, Chunk(clip), loops);
}

void SdlSoundMixer::Halt(int channel) { Mix_HaltChannel(channel); }
int SdlSoundMixer::Oldest() { return Mix_GroupOldest(-1); }
bool SdlSoundMixer::Playing(int channel) const { return Mix_Playing(channel) != 0; }
const SoundMixer::Clip* SdlSoundMixer::On(int channel) const { return AsClip(Mix_GetChunk(channel)); }
int SdlSoundMixer::Volume(int channel, int volume) const { return Mix_Volume(channel, volume); }
void SdlSoundMixer::Pause(int channel) { Mix_Pause(channel); }
void SdlSoundMixer::Resume(int channel) { Mix_Resume(channel); }

}  // namespace busker

extern "C" __attribute__((visibility("default"))) busker::SoundMixer* busker_new_sound_mixer() {
  return new (std::nothrow) busker::SdlSoundMixer();
}
