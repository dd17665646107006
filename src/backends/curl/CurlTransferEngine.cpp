/*
 * Runs HTTP GETs on one curl multi handle, each with an easy handle and a heap-allocated Transfer
 * that collects its answer. Start configures the pair and files it under a new id; the network
 * work happens in Poll, so a started transfer advances only while Poll is called. Poll turns each
 * ended transfer into a Finished record and drops it. Poll, Cancel and the destructor all tear
 * transfers down through Release, which keeps the order curl needs.
 */
#include "backends/curl/CurlTransferEngine.h"

#include <curl/curl.h>

#include <algorithm>
#include <new>

namespace busker {

namespace {
constexpr long kMaxRedirects = 5;
}

// Curl holds raw pointers to this object (write target, error buffer, private pointer), so it must
// stay at one address and outlive its easy handle.
struct CurlTransferEngine::Transfer {
  std::uint64_t id = 0;
  CURL* easy = nullptr;
  std::vector<std::uint8_t> body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending, so body never exceeds maxBytes: with a cap of 100 and 90 bytes
    // held, a chunk of 10 fits and one of 11 ends the transfer. This also covers answers that
    // announce no length up front.
    if (t->body.size() + n > t->maxBytes) {
      // Poll sees only a general write error for this, so the flag is what lets it name the size
      // as the cause.
      t->tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
  }
};

CurlTransferEngine::CurlTransferEngine() {
  // Reference counted by libcurl itself, so several engines may coexist.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

CurlTransferEngine::~CurlTransferEngine() {
  while (!transfers_.empty()) Release(transfers_.begin());
  // Comes after the loop above, since the easy handles must leave the multi handle before it is
  // cleaned up.
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

void CurlTransferEngine::Release(std::map<std::uint64_t, std::unique_ptr<Transfer>>::iterator it) {
  // Detach, clean up, then erase: the easy handle points into the Transfer that erase frees. The
  // iterator is invalid afterwards.
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
  curl_easy_cleanup(it->second->easy);
  transfers_.erase(it);
}

namespace {
// Converts to milliseconds without ever yielding 0, which curl reads as "no limit" or "use the
// default". Zero, negative and NaN give the fallback; 0.0004 s truncates to 0 and becomes 1.
long Millis(double seconds, long fallback) {
  if (!(seconds > 0)) return fallback;
  long ms = static_cast<long>(seconds * 1000);
  return ms < 1 ? 1 : ms;
}
}  // namespace

std::uint64_t CurlTransferEngine::Start(const std::string& url, const Limits& limits, std::string& error) {
  // A missing multi handle takes the same failure path as a failed easy handle.
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    error = "HTTP client unavailable";
    return 0;
  }
  auto t = std::make_unique<Transfer>();
  // Ids begin at 1, leaving 0 free to mean failure.
  t->id = ++lastId_;
  t->easy = easy;
  t->maxBytes = limits.maxBytes;
  long timeoutMs = Millis(limits.timeoutSeconds, 30000);
  // Connecting may not outlast the whole transfer: limits of 5 s overall and 10 s to connect give
  // 5000 for both.
  long connectMs = std::min(timeoutMs, Millis(limits.connectTimeoutSeconds, timeoutMs));

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  if (limits.lowSpeedBytes > 0 && limits.lowSpeedSeconds > 0) {
    // curl counts the window in whole seconds.
    long window = std::max(1L, static_cast<long>(limits.lowSpeedSeconds + 0.5));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytes);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, window);
  }
  // The defaults already verify, but a system-wide curlrc or an old build
  // must not be able to turn it off for us.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());

  // On refusal the easy handle never joined the multi handle, so plain cleanup is enough, and t
  // frees the Transfer on return.
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    error = "HTTP client refused the request";
    return 0;
  }
  std::uint64_t id = t->id;
  // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl stay
  // valid.
  transfers_[id] = std::move(t);
  return id;
}

void CurlTransferEngine::Cancel(std::uint64_t id) {
  auto it = transfers_.find(id);
  if (it != transfers_.end()) Release(it);
}

std::vector<CurlTransferEngine::Finished> CurlTransferEngine::Poll() {
  std::vector<Finished> done;
  if (!multi_ || transfers_.empty()) return done;
  CURLM* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    Transfer* owner = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
    auto it = owner ? transfers_.find(owner->id) : transfers_.end();
    if (it == transfers_.end()) continue;
    Transfer& t = *it->second;
    Finished f;
    f.id = t.id;
    CURLcode result = msg->data.result;
    // Success means an answer arrived, whatever its status: a 404 lands here with its body and
    // networkError false.
    if (result == CURLE_OK) {
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &f.status);
      f.body = std::move(t.body);
    } else {
      f.networkError = true;
      if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        f.error = "answer larger than " + std::to_string(t.maxBytes) + " bytes";
      else
        f.error = t.error[0] ? std::string(t.error) : curl_easy_strerror(result);
    }
    done.push_back(std::move(f));
    // Must come last: it frees t and invalidates msg, so everything needed is already in f.
    Release(it);
  }
  return done;
}

}  // namespace busker

extern "C" __attribute__((visibility("default"))) busker::HttpTransferEngine* busker_new_http_transfer_engine() {
  return new (std::nothrow) busker::CurlTransferEngine();
}
