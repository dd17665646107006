// The geolocation service's answer. Any body reads without a fault, or not
// at all, and what it reads goes into the next ad request as encoded query
// values: whatever the service says, the request carries exactly its own
// parameters, in order, with the answer's values as they were.
#include "crosspromo/CrossPromoClasses.h"
#include "crosspromo/CrossPromoConstants.h"
#include "crosspromo/CrossPromoServer.h"
#include "fuzz/FuzzCheck.h"
#include "platform/Context.h"
#include "platform/UrlCodec.h"

using namespace busker;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::optional<GeoData> geo = GeoData::Read(FuzzText(data, size));
  if (!geo) return 0;
  Context ctx;
  ContextScope scope(ctx);
  ctx.app.settings.crossPromoServer = "http://127.0.0.1:8080";
  CrossPromoServer::Analytics::UserGeoData() = geo;
  const std::string address =
      CrossPromoServer::RequestAddress(CrossPromoConstants::AdBranch, {{"campaignId", geo->Status}});
  const std::string head = "http://127.0.0.1:8080/" + std::string(CrossPromoConstants::AdBranch) + ctx.app.packageId + "?";
  FuzzCheck(address.rfind(head, 0) == 0, "the answer cannot change the server, branch or package");
  const UrlCodec::Pairs want = {
      {"campaignId", geo->Status}, {"ip", geo->IpAddress}, {"geo", geo->CountryCode}, {"os", "android"}};
  FuzzCheck(UrlCodec::ParseQuery(address.substr(head.size())) == want, "the request carries exactly its parameters");
  return 0;
}
