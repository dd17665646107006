/*
 * Turns the JSON answers of the ad server and the location service into plain records, and picks
 * single values out of the addresses they contain. Both Read methods parse through ParseObject and
 * copy members with Text, so an absent or mistyped member never fails a read.
 */
#include "crosspromo/CrossPromoClasses.h"

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/UrlCodec.h"

namespace busker {

namespace {

// Our answers nest two levels; anything far deeper is not one of them and is
// refused before it is parsed.
constexpr int kMaxDepth = 16;

std::optional<nlohmann::json> ParseObject(const std::string& text) {
  nlohmann::json j;
  std::string error;
  if (!JsonText::Parse(text, j, error, nullptr, kMaxDepth) || !j.is_object()) return std::nullopt;
  return j;
}

// Leaves out untouched unless the member is a string, which is how a record keeps its defaults.
void Text(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

}  // namespace

// For "x?to=a&n=7" the text after "?" is "to=a&n=7"; uncut, the first key would read as "x?to" and
// not match.
std::string CrossPromoClasses::QueryValueOf(const std::string& address, const std::string& key) {
  std::size_t q = address.find('?');
  return UrlCodec::QueryValue(q == std::string::npos ? address : address.substr(q + 1), key);
}

std::string AdPreset::CampaignID() const { return QueryValueOf(ImpressionURL, "campaignId"); }

std::string AdPreset::TargetAppURL() const { return QueryValueOf(ClickURL, "to"); }

std::optional<AdPreset> AdPreset::Read(const std::string& json) {
  auto j = ParseObject(json);
  if (!j) return std::nullopt;
  AdPreset ad;
  // Only a JSON true sets Success; the string "true" or the number 1 leaves it false, and the
  // panel then plays nothing.
  if (auto it = j->find("success"); it != j->end() && it->is_boolean()) ad.Success = it->get<bool>();
  Text(*j, "impUrl", ad.ImpressionURL);
  Text(*j, "clickUrl", ad.ClickURL);
  if (auto it = j->find("data"); it != j->end() && it->is_object()) {
    AdDataPreset d;
    Text(*it, "videoUrl", d.VideoURL);
    Text(*it, "adTitle", d.GameTitle);
    Text(*it, "adButton", d.ButtonTitle);
    ad.Content = d;
  }
  return ad;
}

std::optional<GeoData> GeoData::Read(const std::string& json) {
  auto j = ParseObject(json);
  if (!j) return std::nullopt;
  GeoData g;
  Text(*j, "status", g.Status);
  Text(*j, "countryCode", g.CountryCode);
  Text(*j, "query", g.IpAddress);
  return g;
}

}  // namespace busker
