#include <gtest/gtest.h>

#include <set>

#include "world/SoundController.h"
#include "world/WorldFixture.h"

namespace busker::test {
namespace {

class Sounds : public WorldFixture {
 protected:
  void SetUp() override {
    LaunchWith(Street());
    QuietStreet();
  }
  std::set<std::string> Played(SoundType t, int times) {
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
TEST_F(Sounds, CrowdsPlayFromTheirOwnListsWhateverTheSizes) {
  SoundController& sc = *gc().sc;
  sc.shortCrowdClips.resize(1);
  sc.longCrowdClips.push_back({"crowd_long_3", 2});
  EXPECT_EQ(Played(SoundType::shortCrowd, 100), Names(sc.shortCrowdClips));
  EXPECT_EQ(Played(SoundType::longCrowd, 200), Names(sc.longCrowdClips));
  for (auto& e : audio->effects) EXPECT_FLOAT_EQ(e.volume, 0.1f);
}

}  // namespace
}  // namespace busker::test
