#include "backends/desktop/PromoVideoMaker.h"

#include <gtest/gtest.h>

#include "backends/TempFolder.h"
#include "backends/desktop/FfmpegVideoPlayer.h"

namespace busker {
namespace {

// The promoted video the reference server hands out plays back in our own
// player: its size, its rate, four seconds of pictures that change.
TEST(PromoVideoMaker, WritesAFourSecondVideoOurPlayerDecodes) {
  TempFolder dir;
  const std::string file = (dir / "street-duet.mp4").string();
  ASSERT_EQ(PromoVideoMaker::Write(file), "");
  FfmpegVideoPlayer player;
  player.SetSource(file);
  player.Play();
  player.Advance(0);
  ASSERT_TRUE(player.isPlaying());
  EXPECT_EQ(player.width(), 320);
  EXPECT_EQ(player.height(), 180);
  EXPECT_NEAR(player.frameRate(), 25, 1e-6);
  const std::vector<std::uint8_t> first = player.frame();
  int finished = 0;
  auto c = player.finished.Add([&] { ++finished; });
  for (int i = 0; i < 39; ++i) player.Advance(0.1);
  EXPECT_EQ(finished, 0);
  EXPECT_NE(player.frame(), first);  // the drum has moved
  for (int i = 0; i < 3; ++i) player.Advance(0.1);
  EXPECT_EQ(finished, 1);
}

TEST(PromoVideoMaker, AFileThatCannotBeMadeSaysWhyAndLeavesNothing) {
  TempFolder dir;
  EXPECT_NE(PromoVideoMaker::Write((dir / "no-such-folder" / "v.mp4").string()), "");
  EXPECT_NE(PromoVideoMaker::Write((dir / "v.unknown-container").string()), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "v.unknown-container"));
}

}  // namespace
}  // namespace busker
