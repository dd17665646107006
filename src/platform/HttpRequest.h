#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TimedRoutine.h"

namespace busker {

// One HTTP GET as the game sees it: made by the HttpClient, finished by it
// during a later Poll (or at once when the address is refused), then read on
// the main thread. A routine waits for it with `co_await WaitRequest{req}`.
// Once done it never changes again.
class HttpRequest : public PendingRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  bool isDone() const override { return done_; }
  // No answer at all: refused address, no connection, timeout, answer too big.
  bool isNetworkError() const { return done_ && networkError_; }
  // An answer whose status is 400 or above.
  bool isHttpError() const { return done_ && !networkError_ && responseCode_ >= 400; }
  long responseCode() const { return responseCode_; }
  // Empty when the request succeeded; otherwise what went wrong, in words.
  const std::string& error() const { return error_; }
  const std::vector<std::uint8_t>& bytes() const { return body_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }

  // For HttpClient implementations only: the two ways a request ends.
  void FinishWithAnswer(long code, std::vector<std::uint8_t> body);
  void FinishWithNetworkError(std::string error);

 private:
  std::string url_;
  bool done_ = false;
  bool networkError_ = false;
  long responseCode_ = 0;
  std::string error_;
  std::vector<std::uint8_t> body_;
};

}  // namespace busker
