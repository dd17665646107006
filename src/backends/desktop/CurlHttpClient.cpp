#include "backends/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include "platform/LinkOpener.h"

namespace busker {

namespace {
constexpr long kMaxRedirects = 5;
}

struct CurlHttpClient::Transfer {
  std::shared_ptr<HttpRequest> request;
  std::vector<std::uint8_t> body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
      t->tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
  }
};

CurlHttpClient::CurlHttpClient() {
  // Reference counted by libcurl itself, so several clients may coexist.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  while (!transfers_.empty()) {
    auto it = transfers_.begin();
    it->second->request->FinishWithNetworkError("aborted");
    Release(it->first);
  }
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

void CurlHttpClient::Release(void* easy) {
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
  curl_easy_cleanup(static_cast<CURL*>(easy));
  transfers_.erase(easy);
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, const Options& options) {
  if (!LinkOpener::IsWebAddress(url)) return Refused(url);
  auto request = std::make_shared<HttpRequest>(url);
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    request->FinishWithNetworkError("HTTP client unavailable");
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->maxBytes = options.maxBytes;
  long timeoutMs = options.timeoutSeconds > 0 ? static_cast<long>(options.timeoutSeconds * 1000) : 30000;
  if (timeoutMs < 1) timeoutMs = 1;

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->FinishWithNetworkError("HTTP client refused the request");
    return request;
  }
  transfers_[easy] = std::move(t);
  return request;
}

void CurlHttpClient::Poll() {
  if (!multi_) return;
  CURLM* multi = static_cast<CURLM*>(multi_);
  // Requests the game let go of are not worth finishing.
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    auto next = std::next(it);
    if (it->second->request.use_count() == 1) Release(it->first);
    it = next;
  }
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) continue;
    Transfer& t = *it->second;
    CURLcode result = msg->data.result;
    if (result == CURLE_OK) {
      long code = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
      t.request->FinishWithAnswer(code, std::move(t.body));
    } else if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      t.request->FinishWithNetworkError("answer larger than " + std::to_string(t.maxBytes) + " bytes");
    } else {
      t.request->FinishWithNetworkError(t.error[0] ? std::string(t.error) : curl_easy_strerror(result));
    }
    Release(easy);
  }
}

}  // namespace busker
