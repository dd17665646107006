/*
 * Synthesises each game sound and checks its samples directly, without playing them. One
 * parameterised test holds every sound to the same rules of length, loudness and repeatability,
 * and a second test looks at what sets the coin variants and the claps apart.
 */
#include "content/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace busker {
namespace {

// The sound and its frame count are held as callables, so nothing is synthesised until a test asks
// for it.
struct Sound {
  const char* name;
  std::function<SoundSynth::Samples()> make;
  std::function<std::size_t()> frames;  // the length told before it is made
  float minSeconds, maxSeconds;
};

class SoundSynthTest : public ::testing::TestWithParam<Sound> {};

TEST_P(SoundSynthTest, AudibleNeverClipsAndHasItsLength) {
  SoundSynth::Samples s = GetParam().make();
  float seconds = static_cast<float>(s.size()) / SoundSynth::kRate;
  EXPECT_GE(seconds, GetParam().minSeconds);
  EXPECT_LE(seconds, GetParam().maxSeconds);
  // The count told beforehand must match to the sample, not just fall within the range of seconds.
  EXPECT_EQ(s.size(), GetParam().frames());
  float peak = SoundSynth::Peak(s);
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 1.0f);
  // Checked sample by sample because comparisons with NaN are false, so a peak may not reveal one.
  for (float v : s) ASSERT_TRUE(std::isfinite(v));
  EXPECT_EQ(s, GetParam().make());  // the same every start
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    All, SoundSynthTest,
    ::testing::Values(
        Sound{"coin", [] { return SoundSynth::CoinClink(1); }, SoundSynth::CoinClinkFrames, 0.2f, 0.5f},
        Sound{"counter", [] { return SoundSynth::CoinCounter(); }, SoundSynth::CoinCounterFrames, 0.2f, 0.5f},
        Sound{"click", [] { return SoundSynth::Click(); }, SoundSynth::ClickFrames, 0.02f, 0.1f},
        Sound{"jingle", [] { return SoundSynth::UpgradeJingle(0); }, [] { return SoundSynth::UpgradeJingleFrames(0); },
              0.8f, 1.0f},
        Sound{"levelup", [] { return SoundSynth::UpgradeJingle(2); }, [] { return SoundSynth::UpgradeJingleFrames(2); },
              0.8f, 2.0f},
        Sound{"claps", [] { return SoundSynth::CrowdClaps(2, 12, 3); }, [] { return SoundSynth::CrowdClapsFrames(2); },
              2.0f, 2.2f},
        Sound{"music", [] { return SoundSynth::MusicLoop(); }, SoundSynth::MusicLoopFrames, 9.0f, 11.0f}),
    [](const auto& info) { return info.param.name; });

TEST(SoundSynth, CoinVariantsDifferAndClapsAreSeparateBursts) {
  EXPECT_NE(SoundSynth::CoinClink(0), SoundSynth::CoinClink(1));
  auto claps = SoundSynth::CrowdClaps(1.5f, 6, 11);
  // Count bursts: rises above a threshold after at least 20 ms of quiet.
  int bursts = 0;
  // Starts above the threshold so that a clap on the very first samples counts as a burst.
  std::size_t quiet = 10000;
  for (float v : claps) {
    if (std::abs(v) > 0.1f) {
      // Every loud sample resets the quiet count, so the wave's crossings of zero within a clap do
      // not split it; kRate / 50 samples are 20 ms.
      if (quiet > SoundSynth::kRate / 50) ++bursts;
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  EXPECT_GE(bursts, 4);
}

}  // namespace
}  // namespace busker
