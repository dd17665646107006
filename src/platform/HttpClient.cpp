/*
 * Hands back a request already finished as a network error, so nothing is fetched.
 */
#include "platform/HttpClient.h"

namespace busker {

std::shared_ptr<HttpRequest> HttpClient::Refused(const std::string& url) {
  auto r = std::make_shared<HttpRequest>(url);
  r->FinishWithNetworkError("refused: only http and https addresses are fetched");
  return r;
}

}  // namespace busker
