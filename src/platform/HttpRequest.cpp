/*
 * Ends a request once: whichever finish comes first fixes the outcome, and a later call changes
 * nothing.
 */
#include "platform/HttpRequest.h"

namespace busker {

void HttpRequest::FinishWithAnswer(long code, std::vector<std::uint8_t> body) {
  if (done_) return;
  responseCode_ = code;
  body_ = std::move(body);
  networkError_ = false;
  // 404 gives "HTTP/1.1 404", 302 an empty string.
  error_ = code >= 400 ? "HTTP/1.1 " + std::to_string(code) : std::string();
  done_ = true;
}

void HttpRequest::FinishWithNetworkError(std::string error) {
  if (done_) return;
  networkError_ = true;
  responseCode_ = 0;
  body_.clear();
  error_ = error.empty() ? std::string("network error") : std::move(error);
  done_ = true;
}

}  // namespace busker
