/*
 * Checks the PNG writer and reader against each other in memory: a computed pattern is encoded,
 * decoded and compared, then damaged bytes and an image whose buffer is too short must be refused.
 */
#include "backends/gl/PngFile.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace busker {
namespace {

PngFile::Image Gradient(int w, int h, int channels) {
  PngFile::Image img{w, h, channels, {}};
  // Rows from the first, pixels left to right, channels interleaved; sums wrap at 256, so x 30, y
  // 10, channel 1 gives 390, stored as 134.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) img.pixels.push_back(static_cast<std::uint8_t>(x * 7 + y * 13 + c * 50));
  return img;
}

// From one pixel to a full screen, with and without transparency.
class PngRoundTrip : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(PngRoundTrip, ReadsBackWhatItWrote) {
  auto [w, h, ch] = GetParam();
  PngFile::Image in = Gradient(w, h, ch), out;
  ASSERT_TRUE(PngFile::Decode(PngFile::Encode(in), out));
  EXPECT_EQ(out.width, w);
  EXPECT_EQ(out.height, h);
  EXPECT_EQ(out.channels, ch);
  EXPECT_EQ(out.pixels, in.pixels);
}

// The 300×80 case holds 72,000 pixel bytes, more than the 65,535 one stored deflate block can
// carry.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(std::make_tuple(1, 1, 3), std::make_tuple(3, 2, 4),
                                           std::make_tuple(300, 80, 3), std::make_tuple(540, 960, 3)), ::busker::test::CaseName{});

TEST(PngFileTest, RefusesDamagedFiles) {
  auto bytes = PngFile::Encode(Gradient(20, 20, 3));
  PngFile::Image out;
  auto flipped = bytes;
  flipped[bytes.size() / 2] ^= 0x40;  // inside IDAT: its CRC no longer matches
  EXPECT_FALSE(PngFile::Decode(flipped, out));
  auto cut = bytes;
  // The closing IEND chunk takes 12 bytes, so losing 40 also cuts into the chunk before it.
  cut.resize(bytes.size() - 40);
  EXPECT_FALSE(PngFile::Decode(cut, out));
  EXPECT_FALSE(PngFile::Decode({'n', 'o', 't'}, out));
}

TEST(PngFileTest, RefusesPixelsThatDoNotMatchTheSize) {
  // 4×4 pixels of 3 channels need 48 bytes, not 10.
  PngFile::Image bad{4, 4, 3, std::vector<std::uint8_t>(10)};
  EXPECT_FALSE(PngFile::Write(testing::TempDir() + "bad.png", bad));
}

}  // namespace
}  // namespace busker
