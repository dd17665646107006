#pragma once
#include <functional>
#include <string>
#include <vector>

namespace busker {

// The reference cross-promotion server for development and tests, on
// 127.0.0.1 only. It answers the game's ad request (/ad/<package>), takes
// impression and click reports (/cpm/..., /cpc/...), serves the video files
// of its folder (/videos/<name>, plain names only) and answers a geolocation
// lookup (/json). Every request it serves is logged as one line. The ad
// answer is D/ad.json when the folder has one (served as it stands, "{base}"
// replaced by the server's own address), else one built for the first video
// of the folder. Runs its own threads; Stop (or the destructor) ends them.
// It lives in the httplib module with OpenSSL and the rest that cpp-httplib
// brings, which the game itself never needs: only std types cross.
class PromoServer {
 public:
  struct Options {
    int port = 0;     // 0: any free port
    std::string dir;  // the videos and an optional ad.json
    std::function<void(const std::string& line)> log;  // each request served
    // For tests: an ad answer with this status and no advertisement, an ad
    // answer held back this long, a body in place of the ad answer, and a
    // body served for every video name asked for (a careless server).
    int adStatus = 200;
    int adDelayMs = 0;
    std::string adBody;
    std::string anyVideoBody;
    // The network's faults, for tests: the ad request or every other video
    // request redirected to this address; a video's connection dropped after half
    // its promised bytes; its bytes trickled, one every videoDripMs; a video
    // without end, sent in chunks until the game hangs up.
    std::string adRedirect;
    std::string videoRedirect;
    bool videoCutMidBody = false;
    int videoDripMs = 0;
    bool videoEndless = false;
  };

  // The video the folder is given when it has none, and its advertisement.
  static constexpr const char* kVideoName = "street-duet.mp4";
  static constexpr const char* kCampaign = "1001";
  static constexpr const char* kTarget = "https://example.com/street-duet";

  // The module file the program loads when a server is asked for.
  static constexpr const char* kModuleFile = "libbusker_httplib.so";

  virtual ~PromoServer() = default;

  // Binds 127.0.0.1 and starts answering; false with the reason in error.
  virtual bool Start(std::string& error) = 0;
  // Blocks until Stop is called from elsewhere (or a signal ends the process).
  virtual void Wait() = 0;
  virtual void Stop() = 0;
  virtual int port() const = 0;
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port()); }

  // Paths with their queries, in the order they were served.
  virtual std::vector<std::string> Served() const = 0;
  virtual int Count(const std::string& pathPrefix) const = 0;
};

}  // namespace busker

// What the module exports: a new server, not yet started, owned by the caller.
extern "C" busker::PromoServer* busker_new_promo_server(const busker::PromoServer::Options& options);
