#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/HttpRequest.h"

namespace busker {

// HTTP GET for the game: the answer arrives as text or bytes on the same
// request object. Requests run in the platform and are advanced by Poll, which
// the engine calls once per frame on the main thread; a request is never
// finished from anywhere else, so game code reads it without locks. Only
// http and https addresses are fetched; anything else ends at once as a
// network error; a redirect may not leave them either, and https
// certificates are always verified. A request that nobody holds any more is
// dropped.
class HttpClient {
 public:
  // Answers the game reads as text are small; a video is the one big body.
  static constexpr std::size_t kAnswerBytes = 1u << 20;
  static constexpr std::size_t kVideoBytes = 64u << 20;

  struct Options {
    double timeoutSeconds = 30;         // whole request, connect included
    double connectTimeoutSeconds = 10;  // until the connection stands
    // A server that trickles under lowSpeedBytes a second for lowSpeedSeconds
    // is given up, so a stalled video does not hold the panel for the whole
    // timeout. 0 seconds: no such check.
    long lowSpeedBytes = 256;
    double lowSpeedSeconds = 10;
    std::size_t maxBytes = kAnswerBytes;  // a longer answer is a network error
  };

  virtual ~HttpClient() = default;
  std::shared_ptr<HttpRequest> Get(const std::string& url) { return Get(url, Options{}); }
  virtual std::shared_ptr<HttpRequest> Get(const std::string& url, const Options& options) = 0;
  virtual void Poll() = 0;
  // Requests started and not yet finished.
  virtual std::size_t inFlight() const = 0;

  // The refusal every client applies before fetching.
  static std::shared_ptr<HttpRequest> Refused(const std::string& url);
};

}  // namespace busker
