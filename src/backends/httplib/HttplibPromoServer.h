#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/httplib/PromoServer.h"

namespace busker {

// The reference server on cpp-httplib: one listening thread and httplib's
// workers, all ended by Stop or the destructor. Made only by the module's
// factory, so nothing of httplib reaches the program.
class HttplibPromoServer : public PromoServer {
 public:
  explicit HttplibPromoServer(Options options);
  ~HttplibPromoServer() override;

  bool Start(std::string& error) override;
  void Wait() override;
  void Stop() override;
  int port() const override { return port_; }
  std::vector<std::string> Served() const override;
  int Count(const std::string& pathPrefix) const override;

 private:
  struct Impl;
  std::string AdAnswer() const;

  Options options_;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> served_;
};

}  // namespace busker
