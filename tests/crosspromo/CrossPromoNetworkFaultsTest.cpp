#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "crosspromo/PromoLoopback.h"

namespace busker::test {
namespace {

using Status = CrossPromoEnums::CrossPromoStatus;

// A fault of the network on the way to the reference server: the panel ends
// without a video and reports nothing, the cache holds no file, not even a
// piece of one, and the frames go on.
struct NetworkFault {
  const char* name;
  std::function<void(PromoServer::Options&)> apply;
  const char* hit;  // the request the fault hits
  // Where the panel is left: a failed download ends its launch, a failed
  // advertisement leaves it waiting for the next showing.
  Status settles;
  friend void PrintTo(const NetworkFault& f, std::ostream* os) { *os << f.name; }
};

class PromoNetworkFaults : public PromoLoopback, public ::testing::WithParamInterface<NetworkFault> {};

TEST_P(PromoNetworkFaults, NothingPlaysAndNoFileIsWritten) {
  PromoServer::Options o;
  GetParam().apply(o);
  Serve(o);
  Panel().Play();
  const NetworkFault& f = GetParam();
  ASSERT_TRUE(FramesUntil([&] { return server->Count(f.hit) > 0 && Status() == f.settles; })) << "never asked";
  FramesFor(0.3);
  EXPECT_EQ(Status(), f.settles);
  EXPECT_EQ(video->source(), "");
  EXPECT_EQ(server->Count("/cpm/"), 0);
  EXPECT_TRUE(FilesOutsideVideos().empty()) << FilesOutsideVideos().front();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PromoNetworkFaults,
    ::testing::Values(
        NetworkFault{"ResetMidBody", [](auto& o) { o.videoCutMidBody = true; }, "/videos/", Status::Offline},
        NetworkFault{"EndlessVideo", [](auto& o) { o.videoEndless = true; }, "/videos/", Status::Offline},
        NetworkFault{"VideoRedirectedToAFile", [](auto& o) { o.videoRedirect = "file:///etc/hostname"; },
                     "/videos/", Status::Offline},
        NetworkFault{"VideoRedirectedToFtp", [](auto& o) { o.videoRedirect = "ftp://127.0.0.1/x.mp4"; },
                     "/videos/", Status::Offline},
        NetworkFault{"AdRedirectedToAFile", [](auto& o) { o.adRedirect = "file:///etc/hostname"; }, "/ad/", Status::Loading}),
    [](const auto& info) { return std::string(info.param.name); });

// The cache's file is named after the advertisement alone: a redirect to a
// name that climbs out of the folder fetches that body but stores it as the
// advertised video, inside the cache.
TEST_F(PromoLoopback, ARedirectOutOfTheFolderStillLandsInTheCache) {
  PromoServer::Options o;
  o.videoRedirect = "/videos/..%252f..%252fescaped.mp4";  // asked for as "..%2f..%2fescaped.mp4"
  o.anyVideoBody = "the body behind the redirect";
  Serve(o);
  Panel().Play();
  ASSERT_TRUE(FramesUntil(Playing));
  EXPECT_EQ(server->Count("/videos/..%2f..%2fescaped.mp4"), 1) << "the redirect was not followed";
  EXPECT_EQ(FilesOutsideVideos(), std::vector<std::string>{"cache/street-duet.mp4"});
}

// While the video trickles in, byte by byte, the frames go on at their pace,
// and nothing plays until the whole file is there.
TEST_F(PromoLoopback, ATricklingVideoNeitherHoldsTheFramesNorPlaysInPart) {
  PromoServer::Options o;
  o.videoDripMs = 5;  // 4096 bytes: twenty seconds
  Serve(o);
  Panel().Play();
  int frames = 0;
  FramesUntil(
      [&] {
        ++frames;
        return false;
      },
      1.5);
  // A frame waiting on the download would have spent the whole wait inside one.
  EXPECT_GT(frames, 45);
  // The advertisement came; the video is still on its way (a request shows
  // in the server's list once it is answered in full).
  EXPECT_EQ(server->Count("/ad/"), 1);
  EXPECT_EQ(server->Count("/videos/"), 0);
  EXPECT_EQ(Status(), Status::Loading);
  EXPECT_EQ(video->source(), "");
  EXPECT_TRUE(FilesOutsideVideos().empty()) << FilesOutsideVideos().front();
}

}  // namespace
}  // namespace busker::test
