#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "backends/desktop/PluginLibrary.h"
#include "platform/HttpClient.h"

namespace busker {

class HttpTransferEngine;

// HTTP over libcurl's multi interface, on the main thread: Poll does whatever
// I/O is ready without blocking and finishes the requests that ended. No
// threads. Each request has its own overall timeout and answer size cap;
// only http and https are spoken, redirects included (at most five of them).
// curl lives in a module of its own, loaded by the first request that really
// goes out; refused addresses never load it.
class CurlHttpClient : public HttpClient {
 public:
  static constexpr const char* kModuleFile = "libbusker_curl.so";

  // modulePath: the curl module; empty means the program's own (InstallLayout).
  explicit CurlHttpClient(std::string modulePath = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  using HttpClient::Get;
  std::shared_ptr<HttpRequest> Get(const std::string& url, const Options& options) override;
  void Poll() override;
  std::size_t inFlight() const override { return requests_.size(); }

 private:
  bool EnsureEngine();

  // Declared before the engine, so the engine goes first.
  PluginLibrary module_;
  std::unique_ptr<HttpTransferEngine> engine_;
  std::map<std::uint64_t, std::shared_ptr<HttpRequest>> requests_;
};

}  // namespace busker
