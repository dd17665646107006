/*
 * Runs a loopback HTTP server that plays the ad network for the game, with faults switched on by
 * the options. Start registers the routes, binds the port and then runs the accept loop on
 * thread_. The handlers run on httplib's workers and read options_, which nothing here changes
 * after construction. The logger alone appends to served_, under mutex_, and Served and Count read
 * it under the same lock.
 */
#include "backends/httplib/HttplibPromoServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/UrlCodec.h"

namespace busker {

namespace {

namespace fs = std::filesystem;

// Refuses separators, control characters, a leading dot and ".." anywhere, so "a..b.mp4" is
// refused as well. The unsigned char matters: as a signed char, the bytes of a UTF-8 name would be
// negative and fall below 0x20.
bool PlainName(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.find("..") != std::string::npos) return false;
  return std::none_of(name.begin(), name.end(),
                      [](unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7f; });
}

// Only a failed open gives false; an empty file counts as read and leaves out empty.
bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

std::string PathWithQuery(const httplib::Request& req) {
  std::string q;
  // httplib has already split the query; rebuild it in the order it came.
  auto at = req.target.find('?');
  if (at != std::string::npos) q = req.target.substr(at);
  return req.path + q;
}

}  // namespace

// Keeps httplib's types out of the header, which only declares the name.
struct HttplibPromoServer::Impl {
  httplib::Server server;
};

HttplibPromoServer::HttplibPromoServer(Options options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

// The handlers hold this and a joinable std::thread must not be destroyed, so the loop has to end
// before the members go.
HttplibPromoServer::~HttplibPromoServer() { Stop(); }

std::string HttplibPromoServer::AdAnswer() const {
  // A body set in the options wins over the folder's ad.json, which wins over the ad built below.
  if (!options_.adBody.empty()) return options_.adBody;
  std::string custom;
  if (!options_.dir.empty() && ReadFile(fs::path(options_.dir) / "ad.json", custom)) {
    // Each pass searches from the start; the loop ends because base() never contains the
    // placeholder, whose length is 6.
    for (std::size_t at; (at = custom.find("{base}")) != std::string::npos;) custom.replace(at, 6, base());
    return custom;
  }
  std::string video = kVideoName;
  std::error_code ec;
  if (!fs::exists(fs::path(options_.dir) / video, ec)) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(options_.dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".mp4" && PlainName(e.path().filename().string()))
        names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting makes the same folder give the same video
    // each time. With no .mp4 at all, kVideoName stays in the answer.
    std::sort(names.begin(), names.end());
    if (!names.empty()) video = names.front();
  }
  // The report and click addresses are absolute, while videoUrl is only a path on this server. The
  // click target is encoded because it travels as a parameter inside another address.
  nlohmann::json ad = {
      {"success", true},
      {"impUrl", base() + "/imp?campaignId=" + std::string(kCampaign)},
      {"clickUrl", base() + "/go?campaignId=" + std::string(kCampaign) + "&to=" + UrlCodec::Encode(kTarget)},
      {"data", {{"videoUrl", "/videos/" + video}, {"adTitle", "Street Duet"}, {"adButton", "Play now"}}}};
  return ad.dump();
}

bool HttplibPromoServer::Start(std::string& error) {
  httplib::Server& s = impl_->server;
  // A kept connection holds a worker until it times out, which would make a
  // stop wait that long; the game asks a few times a minute, so none is kept.
  s.set_keep_alive_max_count(1);
  s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    std::string line = PathWithQuery(req);
    {
      // The lock is released before the log callback runs, so the callback may itself call Served
      // or Count. Several workers can be in that callback at once.
      std::lock_guard<std::mutex> lock(mutex_);
      served_.push_back(line);
    }
    if (options_.log) options_.log(req.method + " " + line + " " + std::to_string(res.status));
  });
  s.Get(R"(/ad/([^/]+))", [this](const httplib::Request&, httplib::Response& res) {
    // The delay comes first, so it holds back a redirect or an error status too.
    if (options_.adDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options_.adDelayMs));
    if (!options_.adRedirect.empty()) {
      res.set_redirect(options_.adRedirect);
      return;
    }
    if (options_.adStatus != 200) {
      res.status = options_.adStatus;
      res.set_content("{\"success\":false}", "application/json");
      return;
    }
    res.set_content(AdAnswer(), "application/json");
  });
  auto report = [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"success\":true}", "application/json");
  };
  s.Get(R"(/cpm/([^/]+))", report);
  s.Get(R"(/cpc/([^/]+))", report);
  s.Get("/json", [](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json geo = {{"status", "success"}, {"countryCode", "ZZ"}, {"query", req.remote_addr}};
    res.set_content(geo.dump(), "application/json");
  });
  // The faults are tried in the order redirect, endless, cut, drip, and the first that applies
  // hides the later ones. The first two need no video file.
  s.Get(R"(/videos/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    std::string name = req.matches[1];
    // The redirect's own target is served, so a redirect can lead somewhere.
    if (!options_.videoRedirect.empty() && req.target != options_.videoRedirect) {
      res.set_redirect(options_.videoRedirect);
      return;
    }
    if (options_.videoEndless) {
      // The provider runs after this handler has returned, so it shares ownership of the block;
      // one block of 65536 bytes serves every chunk.
      auto block = std::make_shared<const std::string>(64 << 10, 'v');
      res.set_chunked_content_provider("video/mp4", [block](std::size_t, httplib::DataSink& sink) {
        return sink.write(block->data(), block->size());  // false once the game hangs up
      });
      return;
    }
    std::string body;
    // Tested before the name, so any name asked for gets this body, even one PlainName would
    // refuse.
    if (!options_.anyVideoBody.empty()) {
      body = options_.anyVideoBody;
    } else if (!PlainName(name) || !ReadFile(fs::path(options_.dir) / name, body)) {
      res.status = 404;
      res.set_content("no such video", "text/plain");
      return;
    }
    auto whole = std::make_shared<std::string>(std::move(body));
    if (options_.videoCutMidBody) {
      res.set_content_provider(whole->size(), "video/mp4", [whole](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write(whole->data(), whole->size() / 2);
        return false;  // the connection drops with half the promised bytes sent
      });
      return;
    }
    if (options_.videoDripMs > 0) {
      const auto pause = std::chrono::milliseconds(options_.videoDripMs);
      res.set_content_provider(whole->size(), "video/mp4",
                               [whole, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 // httplib calls again with offset moved on by what was written,
                                 // until the whole size is sent. A 1000-byte video with a 5 ms
                                 // pause takes about 5 seconds.
                                 std::this_thread::sleep_for(pause);
                                 return sink.write(whole->data() + offset, 1);
                               });
      return;
    }
    res.set_content(*whole, "video/mp4");
  });

  // Loopback only: the server is for this machine, never for the network.
  port_ = options_.port > 0 ? (s.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                            : s.bind_to_any_port("127.0.0.1");
  // A failed bind left -1 in port_. It goes back to 0, and thread_ is not started, so a Wait
  // afterwards returns at once.
  if (port_ <= 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
    port_ = 0;
    return false;
  }
  // The socket is already bound, so port() and base() are settled before the first request is
  // handled.
  thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
  // A stop before the loop runs would be lost and the loop would never end.
  for (int i = 0; i < 2000 && !s.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void HttplibPromoServer::Wait() {
  if (thread_.joinable()) thread_.join();
}

// Stopping the server makes listen_after_bind return, which lets the join finish. A second call,
// such as the destructor's, finds no thread to join. It must not be called from a handler: the
// loop waits for its workers, and the join would wait for itself.
void HttplibPromoServer::Stop() {
  impl_->server.stop();
  if (thread_.joinable()) thread_.join();
}

std::vector<std::string> HttplibPromoServer::Served() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return served_;
}

// Compares text only: "/videos/a" also counts "/videos/ab.mp4".
int HttplibPromoServer::Count(const std::string& pathPrefix) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(std::count_if(served_.begin(), served_.end(),
                                        [&](const std::string& s) { return s.rfind(pathPrefix, 0) == 0; }));
}

}  // namespace busker

// C linkage keeps the name unmangled, so a loader can look it up by its plain string. A failed
// allocation of the object comes back as nullptr.
extern "C" __attribute__((visibility("default"))) busker::PromoServer* busker_new_promo_server(
    const busker::PromoServer::Options& options) {
  return new (std::nothrow) busker::HttplibPromoServer(options);
}
