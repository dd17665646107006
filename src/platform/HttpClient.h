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
// network error. A request that nobody holds any more is dropped.
class HttpClient {
 public:
  struct Options {
    double timeoutSeconds = 30;                   // whole request, connect included
    std::size_t maxBytes = 32u * 1024u * 1024u;   // a longer answer is a network error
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
