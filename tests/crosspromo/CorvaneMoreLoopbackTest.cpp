/*
 * Runs the promo panel against an HTTP server on the same machine and checks both what the panel
 * shows and which requests arrived. A normal showing looks up the location, asks for an
 * advertisement, downloads its video into the cache, plays it and reports an impression; a click
 * reports and opens the target. Requests run beside the frames, so tests wait with FramesUntil for
 * a result and with FramesFor where something must not happen.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "crosspromo/CrossPromoServer.h"
#include "crosspromo/PromoLoopback.h"
#include "platform/Label.h"

namespace busker::test {
namespace {

using Status = CrossPromoEnums::CrossPromoStatus;

TEST_F(PromoLoopback, APlayAsksInOrderPlaysTheCachedVideoAndReportsOneImpression) {
  Serve();
  Panel().Play();
  EXPECT_EQ(Status(), Status::Loading);
  ASSERT_TRUE(FramesUntil(Playing));
  // The impression can arrive later than the start of playback, so the request list is complete
  // only after this second wait.
  ASSERT_TRUE(FramesUntil([&] { return server->Count("/cpm/") == 1; }));
  EXPECT_EQ(server->Served(),
            (std::vector<std::string>{"/json", "/ad/com.busker.game?ip=127.0.0.1&geo=ZZ&os=android",
                                      "/videos/street-duet.mp4",
                                      "/cpm/com.busker.game?campaignId=1001&ip=127.0.0.1&geo=ZZ&os=android"}));
  const std::string cached = (cacheDir() / PromoServer::kVideoName).string();
  EXPECT_EQ(video->source(), cached);
  EXPECT_TRUE(video->isLooping);
  EXPECT_EQ(FilesOutsideVideos(), std::vector<std::string>{"cache/street-duet.mp4"});
}

TEST_F(PromoLoopback, ALaterShowingReusesTheCachedFileAndAsksForNoSecondLocation) {
  Serve();
  Panel().Play();
  ASSERT_TRUE(FramesUntil(Playing));
  Panel().Hide();
  EXPECT_EQ(Status(), Status::Offline);
  EXPECT_FALSE(video->isPlaying());
  Panel().Play();
  ASSERT_TRUE(FramesUntil([&] { return Playing() && server->Count("/cpm/") == 2; }));
  // Extra time for a stray request to arrive; without it the exact counts below could pass too
  // early.
  FramesFor(0.2);
  EXPECT_EQ(server->Count("/json"), 1);
  EXPECT_EQ(server->Count("/ad/"), 2);
  EXPECT_EQ(server->Count("/videos/"), 1);
  EXPECT_EQ(server->Count("/cpm/"), 2);
}

TEST_F(PromoLoopback, AFailedLookupSendsTheFallbackAndIsNotRepeated) {
  Serve();
  // Points the lookup at a path the server does not know. It needs the base address, so it comes
  // after Serve, and it must precede Play.
  ctx.app.settings.geoUrl = server->base() + "/no-such-service";
  Panel().Play();
  ASSERT_TRUE(FramesUntil(Playing));
  Panel().Hide();
  Panel().Play();
  ASSERT_TRUE(FramesUntil([&] { return server->Count("/ad/") == 2; }));
  EXPECT_EQ(server->Count("/no-such-service"), 1);
  EXPECT_EQ(server->Count("/ad/com.busker.game?ip=0.0.0.0&geo=None&os=android"), 2);
}

TEST_F(PromoLoopback, AClickReportsTheEncodedTargetAndOpensIt) {
  Serve();
  Panel().Click();  // no advertisement yet: nothing
  EXPECT_TRUE(links->opened.empty());
  Panel().Play();
  ASSERT_TRUE(FramesUntil(Playing));
  Panel().Click();
  ASSERT_TRUE(FramesUntil([&] { return server->Count("/cpc/") == 1; }));
  EXPECT_EQ(links->opened, std::vector<std::string>{PromoServer::kTarget});
  EXPECT_EQ(server->Count("/cpc/com.busker.game?campaignId=1001&to=https%3a%2f%2fexample.com%2fstreet-duet&ip=127.0."
                          "0.1&geo=ZZ&os=android"),
            1);
}

TEST_F(PromoLoopback, AClickOpensOnlyWebAddresses) {
  PromoServer::Options o;
  // A usable advertisement apart from its target, which decodes to a file address, so the video
  // plays and the click alone is refused.
  o.adBody = R"({"success":true,"clickUrl":"?to=file%3a%2f%2f%2fetc%2fpasswd","data":{"videoUrl":"/videos/street-duet.mp4"}})";
  Serve(o);
  Panel().Play();
  ASSERT_TRUE(FramesUntil(Playing));
  Panel().Click();
  EXPECT_TRUE(links->opened.empty());
}

TEST_F(PromoLoopback, AHideDuringTheDownloadCachesTheVideoButPlaysNothing) {
  Serve();
  Panel().Play();
  Panel().Hide();
  // The file shows that the download outlived Hide; the 0.3 s after it give a late start of
  // playback time to show.
  ASSERT_TRUE(FramesUntil([&] { return std::filesystem::exists(cacheDir() / PromoServer::kVideoName); }));
  FramesFor(0.3);
  EXPECT_EQ(Status(), Status::Offline);
  EXPECT_EQ(video->source(), "");
  EXPECT_EQ(server->Count("/cpm/"), 0);
}

TEST_F(PromoLoopback, TheAnswerSetsTheLabels) {
  Serve();
  auto* title = ctx.scene->CreateObject("GameTitle")->AddComponent<Label>();
  auto* button = ctx.scene->CreateObject("ButtonTitle")->AddComponent<Label>();
  Panel().GameTitle = title;
  Panel().ButtonTitle = button;
  Panel().Play();
  ASSERT_TRUE(FramesUntil(Playing));
  EXPECT_EQ(title->text, "Street Duet");
  EXPECT_EQ(button->text, "Play now");
}

TEST_F(PromoLoopback, ASlowAnswerLeavesTheGameRunning) {
  PromoServer::Options o;
  o.adDelayMs = 1200;
  Serve(o);
  Panel().Play();
  int frames = 0;
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(FramesUntil([&] {
    ++frames;
    return Playing();
  }));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Shows that the 1.2 s delay took effect, with a little slack; after a quick answer the frame
  // count would mean nothing.
  EXPECT_GT(seconds, 1.1);
  // Frames went on while the answer was held back; a blocking request would
  // have spent the whole wait inside one.
  EXPECT_GT(frames, 100);
}

// A failure of the server or of its answer leaves the panel without a video,
// reports nothing and writes no file: the game goes on.
struct Failure {
  const char* name;
  int status;
  std::string body;
  bool serverDown;
  friend void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }
};

class PromoFailures : public PromoLoopback, public ::testing::WithParamInterface<Failure> {};

TEST_P(PromoFailures, NothingPlaysAndNoFileIsWritten) {
  const Failure& f = GetParam();
  PromoServer::Options o;
  o.adStatus = f.status;
  o.adBody = f.body;
  o.anyVideoBody = "whatever name is asked for";  // the game alone must refuse a bad name
  Serve(o);
  // Stopped after Serve, so the panel has an address at which nobody answers any more.
  if (f.serverDown) server->Stop();
  Panel().Play();
  FramesFor(0.6);
  // Says only that nothing plays, not which status a failure leaves.
  EXPECT_NE(Status(), Status::Playing);
  EXPECT_EQ(video->source(), "");
  EXPECT_EQ(server->Count("/cpm/"), 0);
  EXPECT_TRUE(FilesOutsideVideos().empty());
  // The next frames still run.
  engine.Frame(1.0f / 60);
}

// Builds an answer that is usable except for the video name, so the name is the ground for
// refusal. The text goes into the JSON unescaped: four backslashes in a row in the table are two
// in the string and one after parsing.
std::string Hostile(const std::string& videoUrl) {
  return R"({"success":true,"impUrl":"?campaignId=9","data":{"videoUrl":")" + videoUrl + R"(","adTitle":"hostile"}})";
}

// Rows go from no connection through a bad status and unreadable or oversized bodies (2 << 20 is
// 2,097,152 characters) to names that must not reach the file system.
INSTANTIATE_TEST_SUITE_P(
    Answers, PromoFailures,
    ::testing::Values(Failure{"ServerDown", 200, "", true}, Failure{"Status500", 500, "", false},
                      Failure{"GarbageJson", 200, "<html>not json{", false},
                      Failure{"NotAnObject", 200, "[1,2,3]", false},
                      Failure{"HugeBody", 200, "{\"pad\":\"" + std::string(2 << 20, 'x') + "\"}", false},
                      Failure{"NoAdvertisement", 200, R"({"success":false})", false},
                      Failure{"NameIsDotDot", 200, Hostile("/.."), false},
                      Failure{"NameIsHidden", 200, Hostile("/videos/.bashrc"), false},
                      Failure{"NameHasBackslashes", 200, Hostile("/videos/..\\\\..\\\\evil.mp4"), false},
                      Failure{"NameHasAControlCharacter", 200, Hostile("/videos/a\\u0001b.mp4"), false},
                      Failure{"NameIsEmpty", 200, Hostile("/videos/"), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace busker::test
