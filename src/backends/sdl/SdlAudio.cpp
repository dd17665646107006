#include "backends/sdl/SdlAudio.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Log.h"
#include "platform/SoundLibrary.h"

namespace busker {

namespace {
constexpr int kMusicChannel = 0;

// A clip as an in-memory WAV file, which SDL_mixer converts to the device form.
std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& s) {
  auto put32 = [](std::vector<std::uint8_t>& o, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back((v >> (8 * i)) & 0xff);
  };
  auto put16 = [](std::vector<std::uint8_t>& o, std::uint16_t v) {
    o.push_back(v & 0xff);
    o.push_back(v >> 8);
  };
  std::uint32_t bytes = static_cast<std::uint32_t>(s.size() * 2);
  std::vector<std::uint8_t> o;
  o.reserve(44 + bytes);
  o.insert(o.end(), {'R', 'I', 'F', 'F'});
  put32(o, 36 + bytes);
  o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(o, 16);
  put16(o, 1);  // PCM
  put16(o, 1);  // mono
  put32(o, SoundLibrary::kSampleRate);
  put32(o, SoundLibrary::kSampleRate * 2);
  put16(o, 2);
  put16(o, 16);
  o.insert(o.end(), {'d', 'a', 't', 'a'});
  put32(o, bytes);
  for (std::int16_t v : s) put16(o, static_cast<std::uint16_t>(v));
  return o;
}

// Rounded down, so that a channel never plays louder than the share it was given.
int MixVolume(float v) { return std::clamp(static_cast<int>(v * MIX_MAX_VOLUME), 0, MIX_MAX_VOLUME); }
float Share(int mixVolume) { return static_cast<float>(mixVolume) / MIX_MAX_VOLUME; }
}  // namespace

SdlAudio::SdlAudio(const SoundLibrary& sounds) : sounds_(sounds) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("sound: no audio device, playing silently: ") + SDL_GetError());
    return;
  }
  audioUp_ = true;
  if (Mix_OpenAudio(SoundLibrary::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    LogWarning(std::string("sound: no audio device, playing silently: ") + Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // the music channel never carries an effect
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [n, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
  }
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
  const SoundLibrary::Clip* c = sounds_.Find(clip);
  if (!c) return nullptr;
  auto it = chunks_.find(clip);
  if (it != chunks_.end() && it->second.revision == c->revision) return it->second.chunk;
  if (it != chunks_.end()) {
    // A clip registered again: stop whatever still plays the old samples.
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  auto wav = Wav(c->samples);
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    LogWarning("sound: cannot use clip " + clip + ": " + Mix_GetError());
    return nullptr;
  }
  int peak = 0;
  for (std::int16_t v : c->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  chunks_[clip] = Cached{chunk, c->revision, static_cast<float>(peak) / 32767.0f};
  return chunk;
}

void SdlAudio::ReleaseIdle() {
  std::erase_if(chunks_, [](const auto& kv) {
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == kv.second.chunk) return false;  // paused counts as playing
    Mix_FreeChunk(kv.second.chunk);
    return true;
  });
}

void SdlAudio::PlayEffect(const std::string& clip, float volume) {
  if (!open_ || paused_ || suspended_) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, 0);
  if (ch < 0) {
    // Every channel busy: the oldest effect gives way.
    int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) {
      Mix_HaltChannel(oldest);
      ch = Mix_PlayChannel(oldest, chunk, 0);
    }
  }
  if (ch < 0) return;
  effectVolume_[ch] = std::clamp(volume, 0.0f, 1.0f);
  Rebalance();
}

float SdlAudio::Peak(Mix_Chunk* chunk) const {
  if (!chunk) return 0;
  for (const auto& [name, c] : chunks_)
    if (c.chunk == chunk) return c.peak;
  return 1;
}

void SdlAudio::Rebalance() {
  float music = 0, effects = 0;
  if (Mix_Playing(kMusicChannel)) music = Peak(Mix_GetChunk(kMusicChannel)) * Share(Mix_Volume(kMusicChannel, -1));
  for (int ch = 1; ch < kChannels; ++ch)
    if (Mix_Playing(ch)) effects += Peak(Mix_GetChunk(ch)) * effectVolume_[ch] * kEffectLevel;
  const float room = std::max(0.0f, kHeadroom - music);
  const float scale = effects > room ? room / effects : 1.0f;
  for (int ch = 1; ch < kChannels; ++ch)
    if (Mix_Playing(ch)) Mix_Volume(ch, MixVolume(effectVolume_[ch] * kEffectLevel * scale));
}

float SdlAudio::WorstCaseSum() const {
  if (!open_) return 0;
  float sum = 0;
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_Playing(ch)) sum += Peak(Mix_GetChunk(ch)) * Share(Mix_Volume(ch, -1));
  return sum;
}

void SdlAudio::PlayMusic(const std::string& clip, bool loop) {
  music_ = clip;
  if (!open_) return;
  Mix_HaltChannel(kMusicChannel);
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  Mix_Volume(kMusicChannel, musicMuted_ ? 0 : MixVolume(kMusicLevel));
  Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
  Rebalance();
  if (paused_ || suspended_) Mix_Pause(kMusicChannel);
}

void SdlAudio::StopMusic() {
  music_.clear();
  if (open_) Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::SetMusicMuted(bool muted) {
  musicMuted_ = muted;
  if (!open_) return;
  Mix_Volume(kMusicChannel, muted ? 0 : MixVolume(kMusicLevel));
  Rebalance();
}

void SdlAudio::PauseAll(bool paused) {
  paused_ = paused;
  ApplyPause();
}

void SdlAudio::SetSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  ApplyPause();
}

void SdlAudio::ApplyPause() {
  if (!open_) return;
  if (paused_ || suspended_)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

bool SdlAudio::musicPlaying() const {
  if (music_.empty()) return false;
  // Silent: the track counts as playing as long as it would be heard.
  if (!open_) return sounds_.Has(music_);
  return Mix_Playing(kMusicChannel) != 0;
}

}  // namespace busker
