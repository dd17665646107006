/*
 * Checks which clip and volume the sound controller sends to the audio backend, and when it must
 * send nothing. The tests call PlayClip, pause or reload the game, then read the effects list and
 * music state that the audio object recorded. That list grows until it is cleared, so tests that
 * count or index its entries depend on starting from an empty one. StreetSounds repeats the crowd
 * checks on a street without spawning, with clip lists of unequal length.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/AudioSource.h"
#include "support/GameFixture.h"
#include "world/MusicPlayer.h"
#include "world/SoundController.h"
#include "world/WorldFixture.h"

namespace busker::test {
namespace {

class Sound : public GameFixture {
 protected:
  void SetUp() override {
    Launch();
    Frames(1);
    // Any sound recorded during launch would shift the indexes and counts used below.
    audio->effects.clear();
  }
  SoundController& sc() { return *gc().sc; }
};

TEST_F(Sound, EachKindPlaysItsClipAtItsVolume) {
  struct Case {
    SoundType type;
    const char* clip;
    float volume;
  };
  const Case cases[] = {{SoundType::coin2, "coin_3", 1},        {SoundType::click, "click", 1},
                        {SoundType::upgrade1, "upgrade_1", 1},  {SoundType::upgrade2, "upgrade_2", 0.4f},
                        {SoundType::upgrade3, "upgrade_3", 0.5f}};
  for (const Case& c : cases) {
    audio->effects.clear();
    sc().PlayClip(c.type);
    ASSERT_EQ(audio->effects.size(), 1u) << c.clip;
    EXPECT_EQ(audio->effects[0].clip, c.clip);
    EXPECT_FLOAT_EQ(audio->effects[0].volume, c.volume);
  }
}

TEST_F(Sound, RandomKindsDrawFromTheirOwnLists) {
  std::set<std::string> coin, shortCrowd, longCrowd;
  // Effects are recorded in call order, so 0, 1 and 2 are the coin, short crowd and long crowd. If
  // two clips are drawn evenly, missing one of them in 200 rounds is practically impossible.
  for (int i = 0; i < 200; ++i) {
    audio->effects.clear();
    sc().PlayClip(SoundType::coin);
    sc().PlayClip(SoundType::shortCrowd);
    sc().PlayClip(SoundType::longCrowd);
    coin.insert(audio->effects[0].clip);
    shortCrowd.insert(audio->effects[1].clip);
    longCrowd.insert(audio->effects[2].clip);
    EXPECT_FLOAT_EQ(audio->effects[1].volume, 0.1f);
  }
  EXPECT_EQ(coin, (std::set<std::string>{"coin_1", "coin_2"}));  // never the wallet's clip
  EXPECT_EQ(shortCrowd, (std::set<std::string>{"crowd_short_1", "crowd_short_2"}));
  EXPECT_EQ(longCrowd, (std::set<std::string>{"crowd_long_1", "crowd_long_2"}));
}

TEST_F(Sound, EffectsLiveOnTheirOwnObjectsForTheClipLength) {
  sc().PlayClip(SoundType::click);  // 0.15 s
  sc().PlayClip(SoundType::upgrade3);  // 1.6 s
  GameObject* sounds = sc().Sounds.get();
  ASSERT_EQ(sounds->childCount(), 2);
  EXPECT_EQ(sounds->GetChild(0)->name, "click");
  EXPECT_EQ(sounds->GetChild(1)->name, "upgrade3");
  // The wait must outlast the 0.15 s click but not the 1.6 s upgrade. At 60 frames a second, 12
  // frames are 0.2 s, and the 90 that follow bring the total to 1.7 s.
  Frames(12);
  EXPECT_EQ(sounds->childCount(), 1);
  Frames(90);
  EXPECT_EQ(sounds->childCount(), 0);
}

TEST_F(Sound, MusicSwitchSilencesEffectsAndStaysMutedAfterAnAd) {
  // The saved switch and the source's own mute are set separately here. Resuming must lift the
  // pause yet leave the music muted, because the player had switched it off.
  gc().sv.music = false;
  gc().MusicTheme->SetMute(true);
  sc().PlayClip(SoundType::coin2);
  EXPECT_TRUE(audio->effects.empty());
  EXPECT_EQ(sc().Sounds->childCount(), 0);
  sc().PauseAll(true);
  EXPECT_TRUE(audio->paused());
  sc().PauseAll(false);
  EXPECT_FALSE(audio->paused());
  EXPECT_TRUE(gc().MusicTheme->mute());
  EXPECT_TRUE(audio->musicMuted);
}

TEST_F(Sound, PauseMutesTheMusicAndResumeRestoresIt) {
  sc().PauseAll(true);
  EXPECT_TRUE(audio->musicMuted);
  sc().PlayClip(SoundType::click);
  EXPECT_TRUE(audio->effects.empty());
  sc().PauseAll(false);
  EXPECT_FALSE(audio->musicMuted);
  EXPECT_FALSE(gc().MusicTheme->mute());
}

TEST_F(Sound, OneMusicObjectSurvivesReloads) {
  MusicPlayer* first = MusicPlayer::Instance();
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 2; ++i) {
    ctx.scene->LoadScene(0);
    Frames(2);
  }
  // The launch counts as one load and the loop adds two. The same pointer and a single music start
  // show that the object was kept, not replaced by a copy that begins the tune again.
  EXPECT_EQ(ctx.scene->loadCount(), 3);
  EXPECT_EQ(ctx.scene->FindAllWithTag("music").size(), 1u);
  EXPECT_EQ(MusicPlayer::Instance(), first);
  EXPECT_EQ(gc().MusicTheme.get(), first->gameObject()->GetComponent<AudioSource>());
  EXPECT_EQ(audio->musicStarts, 1);
  EXPECT_TRUE(audio->musicPlaying());
}


class StreetSounds : public WorldFixture {
 protected:
  void SetUp() override {
    LaunchWith(Street());
    QuietStreet();
  }
  std::set<std::string> Played(SoundType t, int times) {
    // The batch stays in the list after returning, so the caller can still check its volumes.
    audio->effects.clear();
    for (int i = 0; i < times; ++i) gc().sc->PlayClip(t);
    std::set<std::string> clips;
    for (auto& e : audio->effects) clips.insert(e.clip);
    return clips;
  }
  static std::set<std::string> Names(const std::vector<AudioClip>& v) {
    std::set<std::string> s;
    for (const AudioClip& c : v) s.insert(c.name);
    return s;
  }
};

// The two crowd lists need not be the same length; each kind draws from its
// own, never past its end and never from the other.
TEST_F(StreetSounds, CrowdsPlayFromTheirOwnListsWhateverTheSizes) {
  SoundController& sc = *gc().sc;
  // One short clip against three long ones: an index drawn from the wrong list's size would run
  // past the short list or miss the third long clip.
  sc.shortCrowdClips.resize(1);
  sc.longCrowdClips.push_back({"crowd_long_3", 2});
  EXPECT_EQ(Played(SoundType::shortCrowd, 100), Names(sc.shortCrowdClips));
  EXPECT_EQ(Played(SoundType::longCrowd, 200), Names(sc.longCrowdClips));
  for (auto& e : audio->effects) EXPECT_FLOAT_EQ(e.volume, 0.1f);
}

}  // namespace
}  // namespace busker::test
