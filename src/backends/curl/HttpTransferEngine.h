#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace busker {

// HTTP GETs in flight, advanced by Poll on the main thread without blocking
// and without threads of its own. Lives in the curl module, which the desktop
// backend loads on the first web request; only std types cross, so the module
// needs nothing of the game.
class HttpTransferEngine {
 public:
  struct Finished {
    std::uint64_t id = 0;
    bool networkError = false;  // no answer at all; error says why
    long status = 0;
    std::vector<std::uint8_t> body;
    std::string error;
  };

  struct Limits {
    double timeoutSeconds = 30;         // the whole transfer
    double connectTimeoutSeconds = 10;  // until connected
    long lowSpeedBytes = 0;             // under this many bytes a second...
    double lowSpeedSeconds = 0;         // ...for this long ends it; 0: never
    std::size_t maxBytes = 1u << 20;    // a longer answer ends it
  };

  virtual ~HttpTransferEngine() = default;
  // Starts a GET of an http or https address, redirects included, with the
  // server's certificate verified; 0 when it could not be started, with the
  // reason in error.
  virtual std::uint64_t Start(const std::string& url, const Limits& limits, std::string& error) = 0;
  // Drops a transfer that has not finished; it is never reported.
  virtual void Cancel(std::uint64_t id) = 0;
  // Does the I/O that is ready and hands back the transfers that ended.
  virtual std::vector<Finished> Poll() = 0;
  virtual std::size_t inFlight() const = 0;
};

}  // namespace busker

// What the module exports: a new engine, owned by the caller.
extern "C" busker::HttpTransferEngine* busker_new_http_transfer_engine();
