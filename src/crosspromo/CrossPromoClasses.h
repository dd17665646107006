#pragma once
#include <optional>
#include <string>

namespace busker {

// Holder of the records the cross-promotion server and the geolocation
// service answer with. Read leaves a missing member, or one of another JSON
// type, at its default; it yields nothing when the text is not a JSON object
// (or nests deeper than any answer of ours could), so the caller keeps what
// it had.
struct CrossPromoClasses {
  // What the panel shows.
  struct AdDataPreset {
    std::string VideoURL;     // "videoUrl": a path on the server, beginning with "/"
    std::string GameTitle;    // "adTitle"
    std::string ButtonTitle;  // "adButton"
  };

  // The answer to an ad request.
  struct AdPreset {
    bool Success = false;       // "success"
    std::string ImpressionURL;  // "impUrl": its query carries "campaignId"
    std::string ClickURL;       // "clickUrl": its query carries "to"
    std::optional<AdDataPreset> Content;  // "data"

    std::string CampaignID() const;
    std::string TargetAppURL() const;
    static std::optional<AdPreset> Read(const std::string& json);
  };

  // The answer of the IP-geolocation service.
  struct GeoData {
    static constexpr const char* Success = "success";
    std::string Status;       // "status"
    std::string CountryCode;  // "countryCode"
    std::string IpAddress;    // "query"

    static std::optional<GeoData> Read(const std::string& json);
    // Used for the rest of the process when the lookup fails.
    static GeoData Fallback() { return {"Error", "None", "0.0.0.0"}; }
  };

  // The value of key in an address's query. A full address is read from its
  // first "?", so a parameter that comes first after it keeps its own name; a
  // text without "?" is read whole as a query string.
  static std::string QueryValueOf(const std::string& address, const std::string& key);
};

using AdPreset = CrossPromoClasses::AdPreset;
using AdDataPreset = CrossPromoClasses::AdDataPreset;
using GeoData = CrossPromoClasses::GeoData;

}  // namespace busker
