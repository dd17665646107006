/*
 * Plays effects and music through a SoundMixer while holding the channels' sum below full scale. A
 * play request first passes Settle, which takes in a finished opening thread, then Chunk, which
 * converts the clip on first use, and then Rebalance. While the opener runs, open_ is false, and
 * that keeps the other methods off mixer_ and chunks_. Nothing is locked, so the public methods
 * belong on one thread.
 */
#include "backends/sdl/SdlAudio.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "platform/Log.h"
#include "platform/SoundLibrary.h"

namespace busker {

namespace {
// The one channel OpenMixer reserves, so Play(-1) cannot hand it to an effect.
constexpr int kMusicChannel = 0;

// A clip as an in-memory WAV file, which SDL_mixer converts to the device form.
std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& s) {
  // Each sample takes 2 bytes: 3 samples give 6 data bytes after a 44-byte header, 50 in all. The
  // RIFF size leaves out its own first 8 bytes and so holds 36 + 6 = 42.
  const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
  // Written into its final size: growing it by inserts makes GCC 12 see a
  // memmove into nothing (a false -Wstringop-overflow) once this is inlined.
  std::vector<std::uint8_t> o(44 + static_cast<std::size_t>(bytes));
  std::size_t at = 0;
  auto tag = [&](const char (&t)[5]) {
    std::memcpy(o.data() + at, t, 4);
    at += 4;
  };
  // WAV numbers are little-endian; shifting the bytes out gives that order on any host.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) o[at++] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
  };
  auto put16 = [&](std::uint16_t v) {
    o[at++] = static_cast<std::uint8_t>(v & 0xff);
    o[at++] = static_cast<std::uint8_t>(v >> 8);
  };
  tag("RIFF");
  put32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(SoundLibrary::kSampleRate);
  // Bytes per second, then bytes per frame, then bits per sample: one 16-bit channel makes 2 bytes
  // a frame.
  put32(SoundLibrary::kSampleRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(bytes);
  for (std::int16_t v : s) put16(static_cast<std::uint16_t>(v));
  return o;
}

// Rounded down, so that a channel never plays louder than the share it was given.
int MixVolume(float v) {
  // An effect level of 0.8 gives 102.4 and is cut to 102.
  return std::clamp(static_cast<int>(v * SoundMixer::kMaxVolume), 0, SoundMixer::kMaxVolume);
}
float Share(int mixVolume) { return static_cast<float>(mixVolume) / SoundMixer::kMaxVolume; }
}  // namespace

SdlAudio::SdlAudio(const SoundLibrary& sounds, std::unique_ptr<SoundMixer> mixer)
    : sounds_(sounds), mixer_(std::move(mixer)) {
  // Makes a later OpenSoon do nothing, even when opening fails below.
  openTried_ = true;
  if (!mixer_) {
    LogWarning("sound: the mixer is unavailable, playing silently");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("sound: no audio device, playing silently: ") + SDL_GetError());
    mixer_.reset();
    return;
  }
  audioUp_ = true;
  std::string error;
  if (!OpenMixer(error)) {
    LogWarning("sound: no audio device, playing silently: " + error);
    mixer_.reset();  // and its libraries with it: silence needs none
    return;
  }
  open_ = true;
}

SdlAudio::SdlAudio(const SoundLibrary& sounds) : sounds_(sounds) {}

SdlAudio::~SdlAudio() {
  // The opener uses mixer_ and chunks_, so it is joined before either is touched. If Settle never
  // took its result in, openerOpened_ still tells that there is a device to close. Clips are freed
  // before the mixer closes, and SDL's audio goes last.
  if (opener_.joinable()) opener_.join();
  if (openerOpened_) open_ = true;
  if (open_) {
    mixer_->Halt(-1);
    for (auto& [n, c] : chunks_) mixer_->Free(c.chunk);
    mixer_->Close();
  }
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenMixer(std::string& error) {
  return mixer_->Open(SoundLibrary::kSampleRate, kChannels, 1, error);  // the music channel never carries an effect
}

void SdlAudio::OpenSoon(MixerMaker make) {
  if (openTried_) return;
  openTried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("sound: no audio device, playing silently: ") + SDL_GetError());
    return;
  }
  audioUp_ = true;
  // Until openerDone_, the mixer and the converted clips are the opener's.
  opener_ = std::thread([this, make = std::move(make), music = music_] {
    mixer_ = make ? make() : nullptr;
    if (!mixer_) {
      openerProblem_ = "sound: the mixer is unavailable, playing silently";
    } else if (std::string error; !OpenMixer(error)) {
      openerProblem_ = "sound: no audio device, playing silently: " + error;
      mixer_.reset();  // silence needs no mixer
    } else {
      openerOpened_ = true;
    }
    std::string error;
    // music is a copy, as music_ may change on the calling thread meanwhile. A clip that fails
    // here is only logged later; the device stays open.
    if (openerOpened_ && !music.empty() && !Convert(music, error)) openerProblem_ = error;
    // Stored last: a thread that sees this atomic as true also sees everything the opener wrote
    // before it.
    openerDone_ = true;
  });
}

void SdlAudio::Settle() {
  // Never waits: while the opener still works, the caller carries on as if there were no device.
  // After the join opener_ is no longer joinable, so the result is taken in once.
  if (!opener_.joinable() || !openerDone_) return;
  opener_.join();
  if (!openerProblem_.empty()) LogWarning(openerProblem_);
  if (!openerOpened_) return;
  open_ = true;
  openerOpened_ = false;
  ApplyPause();
  // Starts the track last asked for while the device was closed. The Settle inside PlayMusic
  // returns at once, since the opener is already joined.
  if (!music_.empty()) PlayMusic(music_, musicLoop_);
}

bool SdlAudio::Convert(const std::string& clip, std::string& error) {
  const SoundLibrary::Clip* c = sounds_.Find(clip);
  // An unknown clip fails with error left empty, which Chunk takes as nothing to log.
  if (!c) return false;
  auto it = chunks_.find(clip);
  if (it != chunks_.end() && it->second.revision == c->revision) return true;
  if (it != chunks_.end()) {
    // A clip registered again: stop whatever still plays the old samples.
    for (int ch = 0; ch < kChannels; ++ch)
      if (mixer_->On(ch) == it->second.chunk) mixer_->Halt(ch);
    mixer_->Free(it->second.chunk);
    chunks_.erase(it);
  }
  const std::vector<std::int16_t>& samples = c->samples();
  Clip* chunk = mixer_->Load(Wav(samples), error);
  if (!chunk) {
    error = "sound: cannot use clip " + clip + ": " + error;
    return false;
  }
  // A loudest sample of -16384 gives a peak of about 0.5, the most this clip can take of full
  // scale at full volume.
  int peak = 0;
  for (std::int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  chunks_[clip] = Cached{chunk, c->revision, static_cast<float>(peak) / 32767.0f};
  return true;
}

SdlAudio::Clip* SdlAudio::Chunk(const std::string& clip) {
  std::string error;
  if (!Convert(clip, error)) {
    if (!error.empty()) LogWarning(error);
    return nullptr;
  }
  return chunks_[clip].chunk;
}

void SdlAudio::ReleaseIdle() {
  Settle();
  if (!open_) return;
  std::erase_if(chunks_, [this](const auto& kv) {
    // Both questions are needed: a channel goes on naming its last chunk after that has finished.
    for (int ch = 0; ch < kChannels; ++ch)
      if (mixer_->Playing(ch) && mixer_->On(ch) == kv.second.chunk) return false;  // paused counts as playing
    mixer_->Free(kv.second.chunk);
    return true;
  });
}

void SdlAudio::PlayEffect(const std::string& clip, float volume) {
  Settle();
  // An effect asked for during a pause is dropped, not kept for later as music is.
  if (!open_ || paused_ || suspended_) return;
  Clip* chunk = Chunk(clip);
  if (!chunk) return;
  int ch = mixer_->Play(-1, chunk, 0);
  if (ch < 0) {
    // Every channel busy: the oldest effect gives way.
    int oldest = mixer_->Oldest();
    if (oldest >= 0) {
      mixer_->Halt(oldest);
      ch = mixer_->Play(oldest, chunk, 0);
    }
  }
  if (ch < 0) return;
  // Kept by channel as asked for; Rebalance works out the volume the mixer really gets.
  effectVolume_[ch] = std::clamp(volume, 0.0f, 1.0f);
  Rebalance();
}

float SdlAudio::Peak(const Clip* chunk) const {
  if (!chunk) return 0;
  for (const auto& [name, c] : chunks_)
    if (c.chunk == chunk) return c.peak;
  // A chunk that is not in the cache counts as full scale, the loudest it could be.
  return 1;
}

// Scales from the volumes asked for, not the current ones, so repeated calls do not add up. With
// music at peak 1 and level 0.5, 0.47 of the headroom is left. Two full-peak effects at volume 1
// want 1.6, so scale is about 0.294 and each gets mixer volume 30. The sum is 0.5 + 60/128, just
// under 0.97.
void SdlAudio::Rebalance() {
  float music = 0, effects = 0;
  if (mixer_->Playing(kMusicChannel))
    music = Peak(mixer_->On(kMusicChannel)) * Share(mixer_->Volume(kMusicChannel, -1));
  for (int ch = 1; ch < kChannels; ++ch)
    if (mixer_->Playing(ch)) effects += Peak(mixer_->On(ch)) * effectVolume_[ch] * kEffectLevel;
  const float room = std::max(0.0f, kHeadroom - music);
  // room is at least 0, so the division happens only when effects is above 0.
  const float scale = effects > room ? room / effects : 1.0f;
  for (int ch = 1; ch < kChannels; ++ch)
    if (mixer_->Playing(ch)) mixer_->Volume(ch, MixVolume(effectVolume_[ch] * kEffectLevel * scale));
}

float SdlAudio::WorstCaseSum() const {
  if (!open_) return 0;
  float sum = 0;
  for (int ch = 0; ch < kChannels; ++ch)
    if (mixer_->Playing(ch)) sum += Peak(mixer_->On(ch)) * Share(mixer_->Volume(ch, -1));
  return sum;
}

void SdlAudio::PlayMusic(const std::string& clip, bool loop) {
  Settle();
  // Remembered even without a device, so that Settle can start it later.
  music_ = clip;
  musicLoop_ = loop;
  if (!open_) return;
  // Halted before the lookup, so a clip that cannot be made still ends the old track.
  mixer_->Halt(kMusicChannel);
  Clip* chunk = Chunk(clip);
  if (!chunk) return;
  mixer_->Volume(kMusicChannel, musicMuted_ ? 0 : MixVolume(kMusicLevel));
  mixer_->Play(kMusicChannel, chunk, loop ? -1 : 0);
  Rebalance();
  // Music asked for during a pause is started and held at once, ready for ApplyPause to resume.
  if (paused_ || suspended_) mixer_->Pause(kMusicChannel);
}

void SdlAudio::StopMusic() {
  Settle();
  // Cleared even while the device is closed, or Settle would start the track after all.
  music_.clear();
  if (open_) mixer_->Halt(kMusicChannel);
}

void SdlAudio::SetMusicMuted(bool muted) {
  Settle();
  musicMuted_ = muted;
  if (!open_) return;
  // A muted track runs on at volume 0, so unmuting joins it where it has got to. Rebalance then
  // gives the effects the music's share, or takes it back.
  mixer_->Volume(kMusicChannel, muted ? 0 : MixVolume(kMusicLevel));
  Rebalance();
}

void SdlAudio::PauseAll(bool paused) {
  Settle();
  paused_ = paused;
  ApplyPause();
}

void SdlAudio::SetSuspended(bool suspended) {
  Settle();
  if (suspended == suspended_) return;
  suspended_ = suspended;
  ApplyPause();
}

void SdlAudio::ApplyPause() {
  if (!open_) return;
  if (paused_ || suspended_)
    mixer_->Pause(-1);
  else
    mixer_->Resume(-1);
}

// Does not call Settle, so after the opener finishes it still answers from the library until
// another call takes the device in.
bool SdlAudio::musicPlaying() const {
  if (music_.empty()) return false;
  // Silent: the track counts as playing as long as it would be heard.
  if (!open_) return sounds_.Has(music_);
  return mixer_->Playing(kMusicChannel);
}

}  // namespace busker
