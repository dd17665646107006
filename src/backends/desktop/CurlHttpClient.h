#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace busker {

// HTTP over libcurl's multi interface, on the main thread: Poll does whatever
// I/O is ready without blocking and finishes the requests that ended. No
// threads. Each request has its own overall timeout and answer size cap;
// only http and https are spoken, redirects included (at most five of them).
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  using HttpClient::Get;
  std::shared_ptr<HttpRequest> Get(const std::string& url, const Options& options) override;
  void Poll() override;
  std::size_t inFlight() const override { return transfers_.size(); }

 private:
  struct Transfer;
  void Release(void* easy);

  void* multi_ = nullptr;
  std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace busker
