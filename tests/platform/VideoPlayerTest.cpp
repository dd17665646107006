/*
 * Moves a generated video player along by hand and checks its state, picture count and events.
 * SetSource and Play only ask for a video; the following Advance opens it and reports success or
 * failure, which is why most tests call Advance(0) before running the clock. The fixture appends
 * each event to one string, so a single comparison covers both their order and their number. The
 * last two tests hand a player to a Context and let Engine::Frame move it instead.
 */
#include "platform/VideoPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "backends/headless/GeneratedVideoPlayer.h"
#include "platform/Context.h"
#include "platform/Engine.h"

namespace busker {
namespace {

// The player's timing, looping and events, over a generated one-second video
// of 10 pictures.
class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side from sharing, or removing, each
    // other's file.
    file = std::filesystem::temp_directory_path() / ("busker_video_" + std::to_string(::getpid()) + ".mp4");
    // One byte is enough, as the pictures are generated, but the file must exist for opening to
    // succeed. The temporary stream closes at the end of this statement, before SetSource.
    std::ofstream(file) << "x";
    player.duration = 1;
    player.fps = 10;
    connections.push_back(player.prepared.Add([&] { events += "prepared "; }));
    connections.push_back(player.started.Add([&] { events += "started "; }));
    connections.push_back(player.finished.Add([&] { events += "finished "; }));
    connections.push_back(player.failed.Add([&](const std::string&) { events += "failed "; }));
    player.SetSource(file.string());
  }
  void TearDown() override { std::filesystem::remove(file); }
  void Run(double seconds, double step = 0.05) {
    // The small allowance absorbs rounding in the repeated additions: a sum landing a hair under
    // 0.5 would otherwise cost Run(0.5) an eleventh step.
    for (double t = 0; t < seconds - 1e-9; t += step) player.Advance(step);
  }

  std::filesystem::path file;
  GeneratedVideoPlayer player;
  std::string events;
  // Declared last, hence destroyed first, while the player and the string the handlers write to
  // still exist.
  std::vector<Connection> connections;
};

TEST_F(VideoPlayerTest, OpensOnTheNextAdvanceAndShowsTheFirstPicture) {
  player.Play();
  EXPECT_EQ(events, "");
  EXPECT_FALSE(player.isPrepared());
  // A step of zero opens and starts the video without moving its clock, so exactly one picture has
  // been shown.
  player.Advance(0);
  EXPECT_EQ(events, "prepared started ");
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.width(), 32);
  EXPECT_EQ(player.height(), 18);
  ASSERT_EQ(player.frame().size(), 32u * 18u * 4u);
  EXPECT_EQ(player.frame()[2], 200);
  EXPECT_EQ(player.frameCount(), 1u);
}

TEST_F(VideoPlayerTest, PicturesFollowTheClockAndPlayingStopsAtTheEnd) {
  player.Play();
  player.Advance(0);
  // Stops halfway between two pictures, so that rounding in the clock cannot tip the count.
  Run(0.45);
  EXPECT_EQ(player.frameCount(), 5u);  // pictures at 0, 0.1, ... 0.4
  Run(0.5);
  EXPECT_EQ(player.frameCount(), 10u);
  EXPECT_TRUE(player.isPlaying());  // the last picture is up until 1.0
  Run(0.1);
  EXPECT_EQ(player.state(), VideoPlayer::State::Finished);
  EXPECT_EQ(events, "prepared started finished ");
  EXPECT_FALSE(player.frame().empty());  // the last picture stays
}

TEST_F(VideoPlayerTest, LoopingRestartsAndReportsEveryTurn) {
  player.isLooping = true;
  player.Play();
  player.Advance(0);
  // Two full turns show 10 pictures each, and the third shows those at 0 to 0.5, six more: 26. The
  // end is reported at 1.0 and 2.0, but the start only once.
  Run(2.55);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(events, "prepared started finished finished ");
  EXPECT_EQ(player.frameCount(), 26u);
  EXPECT_NEAR(player.time(), 0.55, 1e-6);
}

TEST_F(VideoPlayerTest, PausedAndStoppedPlayersStandStill) {
  player.Play();
  player.Advance(0);
  player.Pause();
  Run(0.5);
  EXPECT_EQ(player.frameCount(), 1u);
  player.Play();
  // The half second spent paused does not count: the clock reaches 0.25, giving the pictures at 0,
  // 0.1 and 0.2.
  Run(0.25);
  EXPECT_EQ(player.frameCount(), 3u);
  player.Stop();
  EXPECT_TRUE(player.frame().empty());
  EXPECT_FALSE(player.isPrepared());
  Run(0.5);
  EXPECT_EQ(player.state(), VideoPlayer::State::Idle);
}

TEST_F(VideoPlayerTest, FinishedPlayerPlaysAgainFromTheStart) {
  player.Play();
  player.Advance(0);
  Run(1.1);
  ASSERT_EQ(player.state(), VideoPlayer::State::Finished);
  player.Play();
  player.Advance(0);
  EXPECT_TRUE(player.isPlaying());
  // The count runs on across plays: ten from the first, one from the second. The video is still
  // open, so no second "prepared" comes either.
  EXPECT_EQ(player.frameCount(), 11u);
  EXPECT_EQ(events, "prepared started finished started ");
}

TEST_F(VideoPlayerTest, MissingFileFailsAndPlaysNothing) {
  player.SetSource((file.string() + ".missing"));
  player.Play();
  player.Advance(0.1);
  EXPECT_EQ(events, "failed ");
  EXPECT_EQ(player.state(), VideoPlayer::State::Failed);
  EXPECT_TRUE(player.frame().empty());
}

TEST_F(VideoPlayerTest, EngineAdvancesTheServiceWithGameTime) {
  Context ctx;
  auto owned = std::make_unique<GeneratedVideoPlayer>();
  owned->duration = 1;
  owned->fps = 10;
  owned->SetSource(file.string());
  // Taken before the move below, which hands ownership to the context and leaves owned empty.
  auto* video = owned.get();
  ctx.services.video = std::move(owned);
  Engine engine(ctx);
  video->Play();
  for (int i = 0; i < 3; ++i) engine.Frame(0.1f);
  std::uint64_t shown = video->frameCount();
  EXPECT_EQ(shown, 4u);  // the first frame opens, starts and moves on by its step
  // Game time stands still at scale 0, so the five frames that follow must add no picture.
  ctx.time.timeScale = 0;
  for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
  EXPECT_EQ(video->frameCount(), shown);
}

// What the renderer shows is the picture named by targetTexture: it follows
// the player's pictures and goes dark once the video is stopped.
TEST_F(VideoPlayerTest, EngineCopiesEachNewPictureIntoTheTargetTexture) {
  Context ctx;
  auto owned = std::make_unique<GeneratedVideoPlayer>();
  owned->colour = {200, 10, 20, 255};
  owned->SetSource(file.string());
  owned->targetTexture = "screen";
  auto* video = owned.get();
  ctx.services.video = std::move(owned);
  Engine engine(ctx);
  video->Play();
  engine.Frame(0.1f);
  const SpriteLibrary::Picture* p = ctx.sprites.Find("screen");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->width, video->pictureWidth);
  EXPECT_EQ(p->rgba[0], 200);
  // Copied as a number, since the next frame may change the picture p points to.
  std::uint64_t revision = p->revision;
  engine.Frame(0.1f);
  EXPECT_GT(ctx.sprites.Find("screen")->revision, revision);
  // Stopping alone does not darken the texture here; the check comes after one more frame, which
  // leaves a picture one pixel wide whose first byte is 0.
  video->Stop();
  engine.Frame(0.1f);
  p = ctx.sprites.Find("screen");
  EXPECT_EQ(p->width, 1);
  EXPECT_EQ(p->rgba[0], 0);
}

}  // namespace
}  // namespace busker
