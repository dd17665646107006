#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace busker {

// HTTP without a network: tests and scripts say what each address answers.
// An answer is given by exact address or by address prefix (the longest
// matching prefix wins, an exact address beats any prefix) and lands after a
// number of Polls, so routines really wait. An address nobody scripted fails
// as a network error, as does every request while offline. Every address asked
// for is remembered in order.
class ScriptedHttpClient : public HttpClient {
 public:
  struct Reply {
    long code = 200;
    std::string body;
    bool networkError = false;  // no answer at all; error says why
    std::string error;
    int polls = 1;  // Polls until it lands; negative: never (a hanging server)
  };

  using HttpClient::Get;
  std::shared_ptr<HttpRequest> Get(const std::string& url, const Options& options) override;
  void Poll() override;
  std::size_t inFlight() const override { return pending_.size(); }

  void Answer(const std::string& url, Reply reply) { exact_[url] = std::move(reply); }
  void AnswerPrefix(const std::string& prefix, Reply reply) { prefix_[prefix] = std::move(reply); }
  void Forget() {
    exact_.clear();
    prefix_.clear();
  }

  bool offline = false;
  std::vector<std::string> requested;

 private:
  const Reply* Find(const std::string& url) const;
  struct Pending {
    std::shared_ptr<HttpRequest> request;
    Reply reply;
    std::size_t maxBytes;
  };
  std::map<std::string, Reply> exact_, prefix_;
  std::vector<Pending> pending_;
};

}  // namespace busker
