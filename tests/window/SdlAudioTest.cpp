/*
 * Drives the SDL audio backend in three situations: no usable device, a device open from the
 * start, and a device opened later. The tests pick SDL's driver through the process-wide
 * SDL_AUDIODRIVER variable before any device opens, and clear it once the audio object is gone.
 * Requests go in through that object. Results come back from its own queries and, where a device
 * is open, straight from SDL_mixer's channels: channel 0 carries the music, the ones from 1 up the
 * effects.
 */
#include "backends/sdl/SdlAudio.h"

#include <cstdlib>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "backends/LoadedModules.h"
#include "backends/desktop/MixerModule.h"
#include "platform/Context.h"
#include "platform/SoundLibrary.h"

namespace busker {
namespace {

// One clip holds float samples and the other 16-bit ones, so both kinds of registration are
// played.
SoundLibrary LongClips() {
  SoundLibrary lib;
  // Ten seconds each, so nothing ends while a test looks.
  lib.Register("hum", std::vector<float>(SoundLibrary::kSampleRate * 10, 0.1f));
  lib.Register("tick", std::vector<std::int16_t>(SoundLibrary::kSampleRate * 10, 1000));
  return lib;
}

// Counts effects that are sounding now. SDL_mixer reports a paused channel as playing, so paused
// ones are ruled out separately, and the loop starts at 1 to leave the music out.
int PlayingEffects() {
  int n = 0;
  for (int ch = 1; ch < SdlAudio::kChannels; ++ch) n += Mix_Playing(ch) && !Mix_Paused(ch);
  return n;
}

// No device, or no mixer module to drive one: the game goes on in silence,
// and keeps no mixer module mapped for it.
struct SilentCase {
  const char* name;
  const char* driver;
  bool withMixer;
};

class SdlAudioSilentTest : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SdlAudioSilentTest, IsSilentNotACrash) {
  Context ctx;
  ctx.log.SetQuiet(true);
  ContextScope scope(ctx);
  setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
  setenv("SDL_DISKAUDIOFILE", "/nonexistent/busker/sound.raw", 1);  // the disk driver starts, its device fails
  SoundLibrary lib = LongClips();
  {
    SdlAudio audio(lib, GetParam().withMixer ? MixerModule::Make() : nullptr);
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_FALSE(IsMapped(SoundMixer::kModuleFile)) << "silence keeps no mixer module";
    audio.PlayEffect("tick", 1);
    // A name that was never registered must be harmless too.
    audio.PlayEffect("missing", 1);
    audio.PlayMusic("hum", true);
    // Without a device this tells what was asked for, not what is heard, so game code that waits
    // on the music behaves the same in silence.
    EXPECT_TRUE(audio.musicPlaying());
    audio.PauseAll(true);
    audio.SetMusicMuted(true);
    audio.StopMusic();
    EXPECT_FALSE(audio.musicPlaying());
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

INSTANTIATE_TEST_SUITE_P(, SdlAudioSilentTest,
                         ::testing::Values(SilentCase{"NoDriver", "no-such-driver", true},
                                           SilentCase{"NoDevice", "disk", true},
                                           SilentCase{"NoMixerModule", "dummy", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ctx.log.SetQuiet(true);
    audio = std::make_unique<SdlAudio>(lib, MixerModule::Make());
    // A skip here keeps the test body from running, but TearDown still does, so the variable is
    // cleared either way.
    if (!audio->deviceOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  }
  void TearDown() override {
    audio.reset();
    unsetenv("SDL_AUDIODRIVER");
  }
  // Order matters: members are destroyed in reverse, so the audio goes before the clips it was
  // given, and the scope before its context.
  Context ctx;
  ContextScope scope{ctx};
  SoundLibrary lib = LongClips();
  std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioDeviceTest, EffectsOverlapAndNeverTakeTheMusicChannel) {
  audio->PlayMusic("hum", true);
  audio->PlayEffect("tick", 1);
  audio->PlayEffect("tick", 0.5f);
  EXPECT_EQ(PlayingEffects(), 2);
  // Asks for three times as many effects as there are channels. The count must stop at one below
  // the total, with channel 0 still playing the music.
  for (int i = 0; i < 3 * SdlAudio::kChannels; ++i) audio->PlayEffect("tick", 1);
  EXPECT_EQ(PlayingEffects(), SdlAudio::kChannels - 1);
  EXPECT_TRUE(audio->musicPlaying());
  audio->StopMusic();
  EXPECT_FALSE(audio->musicPlaying());
}

TEST_F(SdlAudioDeviceTest, PauseHoldsEverythingUntilBothReasonsEnd) {
  audio->PlayMusic("hum", true);
  audio->PlayEffect("tick", 1);
  audio->PauseAll(true);
  EXPECT_EQ(Mix_Paused(-1), 2);  // the music and the effect
  audio->PlayEffect("tick", 1);  // dropped: nothing may sound under a pause
  // Paused channels count as playing here, so an effect let through would make this 3.
  EXPECT_EQ(Mix_Playing(-1), 2);
  // The second reason begins before the first ends, so at no point is the sound free to resume in
  // between.
  audio->SetSuspended(true);
  audio->PauseAll(false);
  EXPECT_EQ(Mix_Paused(0), 1) << "still minimised";
  audio->SetSuspended(false);
  EXPECT_EQ(Mix_Paused(0), 0);
  EXPECT_EQ(PlayingEffects(), 1);
}

TEST_F(SdlAudioDeviceTest, ReRegisteredClipIsRebuilt) {
  audio->PlayEffect("tick", 1);
  Mix_Chunk* before = Mix_GetChunk(1);
  ASSERT_NE(before, nullptr);
  // Copied now, because the chunk may not outlive the new registration below.
  Uint32 oldLength = before->alen;
  lib.Register("tick", std::vector<std::int16_t>(SoundLibrary::kSampleRate * 20, 1000));
  audio->PlayEffect("tick", 1);
  // The new clip may land on another channel than the old one, so look for the first that plays.
  int ch = 1;
  while (ch < SdlAudio::kChannels && !Mix_Playing(ch)) ++ch;
  ASSERT_LT(ch, SdlAudio::kChannels);
  EXPECT_GT(Mix_GetChunk(ch)->alen, oldLength);
  EXPECT_EQ(PlayingEffects(), 1) << "the old samples stop with their clip";
}

TEST_F(SdlAudioDeviceTest, ManyLoudEffectsOverTheMusicNeverAddUpPastFullScale) {
  lib.Register("bang", std::vector<float>(SoundLibrary::kSampleRate * 10, 0.9f));
  audio->PlayMusic("hum", true);
  audio->PlayEffect("bang", 1);
  // A volume of -1 only asks for the current level and changes nothing.
  const int alone = Mix_Volume(1, -1);
  // Music at 0.1 and one effect at 0.9, each scaled by its level. The tolerance allows for mixer
  // volumes being whole steps out of 128, under 0.01 each.
  EXPECT_NEAR(audio->WorstCaseSum(), 0.1f * SdlAudio::kMusicLevel + 0.9f * SdlAudio::kEffectLevel, 0.02f)
      << "one effect plays as loud as asked";
  for (int i = 0; i < 40; ++i) {
    audio->PlayEffect("bang", 1);
    // One effect already plays, so at i = 0 this is the second.
    EXPECT_LE(audio->WorstCaseSum(), 1.0f) << "after " << i + 2 << " effects";
  }
  EXPECT_LT(Mix_Volume(1, -1), alone);
  EXPECT_GT(Mix_Volume(1, -1), 0) << "turned down, not silenced";
  EXPECT_EQ(Mix_Volume(0, -1), static_cast<int>(SdlAudio::kMusicLevel * MIX_MAX_VOLUME)) << "the music keeps its level";
}

// Opened later: what the game asked for meanwhile (the music, its mute, a
// pause) holds once the device is open; effects before it went unheard.
struct LaterCase {
  const char* name;
  bool withMixer;
};

class SdlAudioLaterTest : public ::testing::TestWithParam<LaterCase> {};

TEST_P(SdlAudioLaterTest, WhatWasAskedMeanwhileHoldsOnceOpen) {
  Context ctx;
  ctx.log.SetQuiet(true);
  ContextScope scope(ctx);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Remembered rather than skipped on the spot: GTEST_SKIP returns at once, which would leave the
  // variable set for later tests.
  bool noDevice = false;
  SoundLibrary lib;
  lib.RegisterRecipe("hum", SoundLibrary::kSampleRate * 10,
                     [] { return std::vector<float>(SoundLibrary::kSampleRate * 10, 0.1f); });
  lib.Register("tick", std::vector<std::int16_t>(SoundLibrary::kSampleRate * 10, 1000));
  {
    SdlAudio audio(lib);
    EXPECT_TRUE(audio.waitingToOpen());
    audio.PlayMusic("hum", true);
    audio.SetMusicMuted(true);
    audio.PauseAll(true);
    audio.PlayEffect("tick", 1);
    EXPECT_TRUE(audio.musicPlaying());
    // The choice is copied into the callback, so it needs nothing from this scope whenever it
    // runs.
    audio.OpenSoon([with = GetParam().withMixer] { return with ? MixerModule::Make() : nullptr; });
    EXPECT_FALSE(audio.waitingToOpen());
    while (audio.opening()) audio.SetSuspended(false);  // the window's every frame
    if (!GetParam().withMixer) {
      EXPECT_FALSE(audio.deviceOpen());
      // A failed opening must not forget the music that was asked for.
      EXPECT_TRUE(audio.musicPlaying()) << "silent, as it would be heard";
    } else if (audio.deviceOpen()) {
      EXPECT_TRUE(audio.musicPlaying());
      EXPECT_EQ(Mix_Volume(0, -1), 0) << "still muted";
      EXPECT_EQ(Mix_Paused(0), 1) << "still paused";
      EXPECT_EQ(PlayingEffects(), 0);
      audio.PauseAll(false);
      EXPECT_EQ(Mix_Paused(0), 0);
    } else {
      noDevice = true;
    }
  }
  unsetenv("SDL_AUDIODRIVER");
  if (noDevice) GTEST_SKIP() << "SDL has no dummy audio driver here";
}

INSTANTIATE_TEST_SUITE_P(, SdlAudioLaterTest,
                         ::testing::Values(LaterCase{"Opens", true}, LaterCase{"NoMixerModule", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busker
