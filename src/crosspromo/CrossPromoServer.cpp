/*
 * Builds, sends and logs the GET requests behind the panel. Ad requests and both reports go
 * through Interaction::Send, which gets its address from RequestAddress; the location lookup calls
 * Fetch directly. GetGeoInformation should finish before the first Send, since the location it
 * stores is added to every address. The reports run on the panel's Instance and do nothing when
 * there is none.
 */
#include "crosspromo/CrossPromoServer.h"

#include "crosspromo/CorvaneMore.h"
#include "crosspromo/CrossPromoConstants.h"
#include "platform/Context.h"
#include "platform/HttpClient.h"
#include "platform/UrlCodec.h"

namespace busker {

namespace {

struct GeoState {
  std::optional<GeoData> data;
};

// Gives a request object even without an HTTP client, so callers wait and check for errors in one
// way.
std::shared_ptr<HttpRequest> Fetch(const std::string& url) {
  HttpClient* http = Ctx().services.http.get();
  return http ? http->Get(url) : HttpClient::Refused(url);
}

}  // namespace

std::optional<GeoData>& CrossPromoServer::Analytics::UserGeoData() { return Ctx().Statics<GeoState>().data; }

// With campaignId 7 and no location yet, the query is "?campaignId=7&ip=&geo=&os=android". Only
// values are encoded, so keys must already be fit for a query.
std::string CrossPromoServer::RequestAddress(const std::string& branch, Params params) {
  const std::optional<GeoData>& geo = Analytics::UserGeoData();
  params.emplace_back("ip", geo ? geo->IpAddress : std::string());
  params.emplace_back("geo", geo ? geo->CountryCode : std::string());
  params.emplace_back("os", "android");
  std::string query = "?";
  for (const auto& [key, value] : params) query += key + "=" + UrlCodec::Encode(value) + "&";
  // Drops the last "&"; the three pairs added above guarantee there is one.
  query.pop_back();
  return CrossPromoConstants::ServerAdress() + "/" + branch + Ctx().app.packageId + query;
}

TimedRoutine CrossPromoServer::Interaction::Send(std::string Branch, std::optional<CrossPromoServer::Params> Params,
                                                 CrossPromoServer::Callback Callback) {
  const std::string address = RequestAddress(Branch, Params ? std::move(*Params) : CrossPromoServer::Params{});
  LogInfo("Server Request: " + address);
  std::shared_ptr<HttpRequest> request = Fetch(address);
  co_await WaitRequest{request};
  if (request->isNetworkError() || request->isHttpError()) {
    // Logs "True" for an HTTP error and "False" for a network error.
    LogInfo(request->isHttpError() ? "True" : "False");
    co_return;
  }
  const std::string body = request->text();
  if (Callback) Callback(body);
  LogInfo("Server Responce: " + body);
}

// Waits for the inner Send, whose callback stores the advertisement, so CurrentAd is up to date
// when the caller resumes. An unreadable answer leaves the earlier advertisement in place.
TimedRoutine CrossPromoServer::Interaction::GetAd(Weak<CorvaneMore> Shell) {
  CorvaneMore* shell = Shell.get();
  if (!shell) co_return;
  RoutineHandle send = shell->StartRoutine(Send(CrossPromoConstants::AdBranch, std::nullopt, [](const std::string& body) {
    if (auto ad = AdPreset::Read(body)) CorvaneMore::State().CurrentAd = std::move(*ad);
  }));
  co_await send;
}

TimedRoutine CrossPromoServer::Analytics::SendImpression() {
  auto& state = CorvaneMore::State();
  CorvaneMore* instance = state.Instance.get();
  if (!instance) co_return;
  // The campaign is copied before the request starts, so a later advertisement cannot change what
  // this report names.
  CrossPromoServer::Params params{{"campaignId", state.CurrentAd ? state.CurrentAd->CampaignID() : std::string()}};
  instance->StartRoutine(Interaction::Send(CrossPromoConstants::ImpressionBranch, std::move(params), nullptr));
  co_return;
}

TimedRoutine CrossPromoServer::Analytics::SendClick() {
  auto& state = CorvaneMore::State();
  CorvaneMore* instance = state.Instance.get();
  if (!instance) co_return;
  // Send encodes every value once, the target address included, so the
  // server decodes exactly the address the answer named.
  CrossPromoServer::Params params{{"campaignId", state.CurrentAd ? state.CurrentAd->CampaignID() : std::string()},
                                  {"to", state.CurrentAd ? state.CurrentAd->TargetAppURL() : std::string()}};
  instance->StartRoutine(Interaction::Send(CrossPromoConstants::ClickBranch, std::move(params), nullptr));
  co_return;
}

TimedRoutine CrossPromoServer::UserDevice::GetGeoInformation() {
  if (Analytics::UserGeoData()) co_return;
  std::shared_ptr<HttpRequest> request = Fetch(Ctx().app.settings.geoUrl);
  co_await WaitRequest{request};
  if (request->isNetworkError() || request->isHttpError()) {
    LogInfo(request->error());
  } else if (auto geo = GeoData::Read(request->text())) {
    Analytics::UserGeoData() = std::move(*geo);
  }
  LogInfo(request->text());
  request.reset();
  // Catches a failed request and an unreadable answer alike, so a location is present whenever
  // this routine has run to its end.
  if (!Analytics::UserGeoData()) Analytics::UserGeoData() = GeoData::Fallback();
}

}  // namespace busker
