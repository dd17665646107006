#pragma once
#include <map>
#include <memory>

#include "backends/curl/HttpTransferEngine.h"

namespace busker {

// Transfers over libcurl's multi interface: Poll does whatever I/O is ready
// without blocking and reports the transfers that ended. No threads. Only
// http and https are spoken, redirects included (at most five of them).
class CurlTransferEngine : public HttpTransferEngine {
 public:
  CurlTransferEngine();
  ~CurlTransferEngine() override;
  CurlTransferEngine(const CurlTransferEngine&) = delete;
  CurlTransferEngine& operator=(const CurlTransferEngine&) = delete;

  std::uint64_t Start(const std::string& url, const Limits& limits, std::string& error) override;
  void Cancel(std::uint64_t id) override;
  std::vector<Finished> Poll() override;
  std::size_t inFlight() const override { return transfers_.size(); }

 private:
  struct Transfer;
  void Release(std::map<std::uint64_t, std::unique_ptr<Transfer>>::iterator it);

  void* multi_ = nullptr;
  std::uint64_t lastId_ = 0;
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace busker
