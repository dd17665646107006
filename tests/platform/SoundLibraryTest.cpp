/*
 * Checks how clips enter the library and come out as 16-bit samples. A clip is registered either
 * with its samples or with a recipe and a promised length; a recipe runs on the first call to
 * samples() or in the job from MakeRemaining, whichever gets there first. Counters inside the
 * recipes show how often they ran, and are atomic because the job may run on another thread.
 */
#include "platform/SoundLibrary.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace busker {
namespace {

TEST(SoundLibraryTest, FloatSamplesBecomeClippedSixteenBit) {
  SoundLibrary lib;
  // Full scale is 32767 both ways: 0.5 gives 16383.5, rounded to 16384, while 2 and -3 clip to
  // 32767 and -32767. NAN becomes silence.
  lib.Register("coin", std::vector<float>{0, 0.5f, 1, -1, 2, -3, NAN});
  const auto* c = lib.Find("coin");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->samples(), (std::vector<std::int16_t>{0, 16384, 32767, -32767, 32767, -32767, 0}));
}

TEST(SoundLibraryTest, LengthIsInSecondsAt44100) {
  SoundLibrary lib;
  // 44100 * 3 / 2 is 66150 samples, which last 1.5 seconds.
  lib.Register("music", std::vector<std::int16_t>(SoundLibrary::kSampleRate * 3 / 2));
  EXPECT_FLOAT_EQ(lib.Find("music")->length(), 1.5f);
  EXPECT_EQ(lib.Find("none"), nullptr);
}

// A clip listed with a recipe has its length before it is made, is made once
// however many ask (from two threads here), and holds the length it promised.
struct RecipeCase {
  const char* name;
  std::size_t made;  // what the recipe gives
};

class SoundLibraryRecipeTest : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(SoundLibraryRecipeTest, MadeOnceWhenAskedToItsPromisedLength) {
  constexpr std::size_t kPromised = 4;
  std::atomic<int> runs = 0;
  SoundLibrary lib;
  lib.RegisterRecipe("claps", kPromised, [&runs] {
    ++runs;
    return std::vector<float>(GetParam().made, 0.5f);
  });
  const auto* c = lib.Find("claps");
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->length(), 4.0f / SoundLibrary::kSampleRate);
  EXPECT_FALSE(c->made());
  EXPECT_EQ(runs, 0);

  // The job and the samples() call below may reach the recipe together; whichever wins, it must
  // run once and both must see it made.
  std::thread other(lib.MakeRemaining());
  const std::vector<std::int16_t>& s = c->samples();
  other.join();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(c->made());
  ASSERT_EQ(s.size(), kPromised);
  // A recipe giving 2 leaves entries 2 and 3 at zero; one giving 9 is cut, so all four entries
  // hold 16384.
  const std::size_t sounding = std::min(GetParam().made, kPromised);
  for (std::size_t i = 0; i < kPromised; ++i) EXPECT_EQ(s[i], i < sounding ? 16384 : 0) << i;
}

INSTANTIATE_TEST_SUITE_P(, SoundLibraryRecipeTest,
                         ::testing::Values(RecipeCase{"AsPromised", 4}, RecipeCase{"ShortIsPadded", 2},
                                           RecipeCase{"LongIsCut", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundLibraryTest, RemainingWorkLeavesOutWhatIsMadeAndOutlivesTheLibrary) {
  std::atomic<int> runs = 0;
  // Both the counter and the job are declared outside the block, because the job runs after the
  // library is gone and its recipe still writes to the counter.
  std::function<void()> job;
  {
    SoundLibrary lib;
    lib.Register("click", std::vector<float>(3, 0.1f));
    lib.RegisterRecipe("hum", 3, [&runs] {
      ++runs;
      return std::vector<float>(3, 0.1f);
    });
    lib.RegisterRecipe("tick", 3, [&runs] {
      ++runs;
      return std::vector<float>(3, 0.1f);
    });
    // Making the tick here brings runs to 1 and keeps it out of the job taken next.
    lib.Find("tick")->samples();
    job = lib.MakeRemaining();
  }
  EXPECT_EQ(runs, 1);
  job();
  EXPECT_EQ(runs, 2) << "only the hum was left to make";
}

}  // namespace
}  // namespace busker
