#include <gtest/gtest.h>

#include <set>

#include "platform/AudioSource.h"
#include "world/SoundController.h"
#include "world/WorldFixture.h"

namespace busker::test {
namespace {

class Sounds : public WorldFixture {
 protected:
  void SetUp() override {
    LaunchWith(Street());
    QuietStreet();
    audio->effects.clear();
  }
  std::set<std::string> Played(SoundType t, int times) {
    audio->effects.clear();
    for (int i = 0; i < times; ++i) gc().sc->PlayClip(t);
    std::set<std::string> clips;
    for (auto& e : audio->effects) clips.insert(e.clip);
    return clips;
  }
  static std::set<std::string> Names(const std::vector<AudioClip>& v, std::size_t from,
                                     std::size_t to) {
    std::set<std::string> s;
    for (std::size_t i = from; i < to; ++i) s.insert(v[i].name);
    return s;
  }
};

TEST_F(Sounds, TheLandingNeverPlaysTheWalletsClipAndTheWalletAlwaysDoes) {
  SoundController& sc = *gc().sc;
  ASSERT_GE(sc.coinClips.size(), 2u);
  const std::size_t n = sc.coinClips.size();
  EXPECT_EQ(Played(SoundType::coin, 300), Names(sc.coinClips, 0, n - 1));
  EXPECT_EQ(Played(SoundType::coin2, 20), Names(sc.coinClips, n - 1, n));
}

TEST_F(Sounds, CrowdsPlayFromTheirOwnListsWhateverTheSizes) {
  SoundController& sc = *gc().sc;
  sc.shortCrowdClips.resize(1);
  sc.longCrowdClips.push_back({"crowd_long_3", 2});
  EXPECT_EQ(Played(SoundType::shortCrowd, 100), Names(sc.shortCrowdClips, 0, 1));
  EXPECT_EQ(Played(SoundType::longCrowd, 200), Names(sc.longCrowdClips, 0, 3));
  for (auto& e : audio->effects) EXPECT_FLOAT_EQ(e.volume, 0.1f);
}

TEST_F(Sounds, WithMusicOffNoEffectPlaysAndAnAdLeavesTheMusicMuted) {
  gc().sv.music = false;
  for (int t = 0; t <= 7; ++t) gc().sc->PlayClip(static_cast<SoundType>(t));
  EXPECT_TRUE(audio->effects.empty());
  gc().sc->PauseAll(true);
  EXPECT_TRUE(gc().MusicTheme->mute());
  gc().sc->PauseAll(false);
  EXPECT_TRUE(gc().MusicTheme->mute());
}

TEST_F(Sounds, EachEffectLivesOnItsOwnObjectAsLongAsItsClip) {
  gc().sc->PlayClip(SoundType::upgrade3);
  gc().sc->PlayClip(SoundType::upgrade3);
  EXPECT_EQ(gc().sc->Sounds->childCount(), 2);
  EXPECT_EQ(gc().sc->Sounds->GetChild(0)->name, "upgrade3");
  Frames(static_cast<int>(gc().sc->upgradeClips[2].length * 60) + 2);
  EXPECT_EQ(gc().sc->Sounds->childCount(), 0);
}

class Music : public WorldFixture {};
TEST_F(Music, AReloadKeepsOneMusicObjectPlayingWithoutABreak) {
  LaunchWith(Street());
  ASSERT_EQ(audio->musicStarts, 1);
  ctx.scene->LoadScene(0);
  Frames(2);
  auto music = ctx.scene->FindAllWithTag("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(gc().MusicTheme.get(), music[0]->GetComponent<AudioSource>());
  EXPECT_EQ(audio->musicStarts, 1);
  EXPECT_TRUE(audio->musicPlaying());
}

}  // namespace
}  // namespace busker::test
