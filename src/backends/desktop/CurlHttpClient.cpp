/*
 * Hands out HttpRequest objects and finishes them from a transfer engine loaded on demand. Get
 * starts a transfer and files the request under the engine's id; Poll matches ended transfers to
 * requests by that id. The map's share keeps a request alive in flight, and Poll cancels those
 * nobody else holds. A request that cannot start is returned already finished with an error.
 */
#include "backends/desktop/CurlHttpClient.h"

#include "backends/curl/HttpTransferEngine.h"
#include "platform/LinkOpener.h"

namespace busker {

CurlHttpClient::CurlHttpClient(std::string modulePath)
    : module_(modulePath.empty() ? PluginLibrary::BesideProgram(kModuleFile) : std::move(modulePath)) {}

CurlHttpClient::~CurlHttpClient() {
  // Callers may still hold these requests, and with the engine gone nothing else would finish
  // them.
  for (auto& [id, request] : requests_) request->FinishWithNetworkError("aborted");
  requests_.clear();
  engine_.reset();
}

bool CurlHttpClient::EnsureEngine() {
  // A failed load leaves engine_ null, so the next Get tries again.
  if (engine_) return true;
  auto make = module_.FindFunction<decltype(busker_new_http_transfer_engine)>("busker_new_http_transfer_engine");
  if (make) engine_.reset(make());
  return engine_ != nullptr;
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, const Options& options) {
  if (!LinkOpener::IsWebAddress(url)) return Refused(url);
  auto request = std::make_shared<HttpRequest>(url);
  if (!EnsureEngine()) {
    request->FinishWithNetworkError("HTTP client unavailable (" +
                                    (module_.error().empty() ? "the transfer engine could not be made"
                                                             : module_.error()) +
                                    ")");
    return request;
  }
  std::string error;
  HttpTransferEngine::Limits limits;
  limits.timeoutSeconds = options.timeoutSeconds;
  limits.connectTimeoutSeconds = options.connectTimeoutSeconds;
  limits.lowSpeedBytes = options.lowSpeedBytes;
  limits.lowSpeedSeconds = options.lowSpeedSeconds;
  limits.maxBytes = options.maxBytes;
  std::uint64_t id = engine_->Start(url, limits, error);
  if (id == 0) {
    request->FinishWithNetworkError(error);
    return request;
  }
  requests_[id] = request;
  return request;
}

void CurlHttpClient::Poll() {
  if (!engine_) return;
  // Requests the game let go of are not worth finishing.
  for (auto it = requests_.begin(); it != requests_.end();) {
    // A count of 1 means only the map holds the request. This runs before the engine's Poll, so no
    // I/O is spent on it.
    if (it->second.use_count() == 1) {
      engine_->Cancel(it->first);
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& done : engine_->Poll()) {
    auto it = requests_.find(done.id);
    if (it == requests_.end()) continue;
    if (done.networkError)
      it->second->FinishWithNetworkError(std::move(done.error));
    else
      it->second->FinishWithAnswer(done.status, std::move(done.body));
    // Drops the map's share, so inFlight no longer counts the request.
    requests_.erase(it);
  }
}

}  // namespace busker
