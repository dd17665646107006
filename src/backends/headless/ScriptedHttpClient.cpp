/*
 * Answers HTTP requests from scripted replies held in memory. Get chooses the reply at once and
 * queues its own copy with the request; Poll then counts each queued reply down and finishes the
 * request when it lands. Scripting changed after Get therefore leaves queued requests as they
 * were.
 */
#include "backends/headless/ScriptedHttpClient.h"

#include "platform/LinkOpener.h"

namespace busker {

const ScriptedHttpClient::Reply* ScriptedHttpClient::Find(const std::string& url) const {
  if (auto it = exact_.find(url); it != exact_.end()) return &it->second;
  const Reply* best = nullptr;
  std::size_t bestLength = 0;
  // The >= lets an empty prefix, which matches every address, win against the starting length 0.
  for (auto& [prefix, reply] : prefix_)
    if (url.rfind(prefix, 0) == 0 && prefix.size() >= bestLength) {
      best = &reply;
      bestLength = prefix.size();
    }
  return best;
}

std::shared_ptr<HttpRequest> ScriptedHttpClient::Get(const std::string& url, const Options& options) {
  if (!LinkOpener::IsWebAddress(url)) return Refused(url);
  requested.push_back(url);
  Reply reply;
  if (offline) {
    reply.networkError = true;
    reply.error = "Cannot resolve destination host";
  } else if (const Reply* r = Find(url)) {
    reply = *r;
  } else {
    reply.networkError = true;
    reply.error = "Cannot connect to destination host";
  }
  auto request = std::make_shared<HttpRequest>(url);
  pending_.push_back({request, std::move(reply), options.maxBytes});
  return request;
}

void ScriptedHttpClient::Poll() {
  std::vector<Pending> still;
  for (auto& p : pending_) {
    // A count of 1 means pending_ holds the last reference.
    if (p.request.use_count() == 1) continue;  // abandoned by the game
    // With polls 1 the count falls to 0 and the answer lands now; with 2 it lands on the next
    // Poll. 0 acts like 1.
    if (p.reply.polls < 0 || --p.reply.polls > 0) {
      still.push_back(std::move(p));
      continue;
    }
    if (p.reply.networkError)
      p.request->FinishWithNetworkError(p.reply.error);
    else if (p.reply.body.size() > p.maxBytes)
      p.request->FinishWithNetworkError("answer larger than " + std::to_string(p.maxBytes) + " bytes");
    else
      p.request->FinishWithAnswer(p.reply.code,
                                  std::vector<std::uint8_t>(p.reply.body.begin(), p.reply.body.end()));
  }
  pending_ = std::move(still);
}

}  // namespace busker
