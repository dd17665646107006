#include "platform/SoundLibrary.h"

#include <cmath>

#include <gtest/gtest.h>

namespace busker {
namespace {

TEST(SoundLibraryTest, FloatSamplesBecomeClippedSixteenBit) {
  SoundLibrary lib;
  lib.Register("coin", std::vector<float>{0, 0.5f, 1, -1, 2, -3, NAN});
  const auto* c = lib.Find("coin");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->samples, (std::vector<std::int16_t>{0, 16384, 32767, -32767, 32767, -32767, 0}));
}

TEST(SoundLibraryTest, LengthIsInSecondsAt44100) {
  SoundLibrary lib;
  lib.Register("music", std::vector<std::int16_t>(SoundLibrary::kSampleRate * 3 / 2));
  EXPECT_FLOAT_EQ(lib.Find("music")->length(), 1.5f);
  EXPECT_EQ(lib.Find("none"), nullptr);
}

}  // namespace
}  // namespace busker
