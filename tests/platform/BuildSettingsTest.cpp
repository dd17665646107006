/*
 * Checks which setting values are taken, which are refused, and what a refusal leaves behind.
 * Apply takes a JSON object of settings as one step, while SetText takes a single name and its
 * value as text. Both return false for a value of the wrong form. The refused forms sit in a
 * table, and one parameterised test runs once for each row.
 */
#include "platform/BuildSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace busker {
namespace {

TEST(BuildSettings, DefaultsLeaveEveryServiceUnsetButNameTheGame) {
  BuildSettings s;
  EXPECT_EQ(s.productName, "busker");
  EXPECT_TRUE(s.adSdkKey.empty() && s.storeUrl.empty() && s.crossPromoServer.empty());
  EXPECT_FALSE(s.offline);
}

TEST(BuildSettings, ValuesOfTheirFormsAreTakenAndTheRestKept) {
  BuildSettings s;
  std::string error;
  // The SDK key comes to 86 characters: 80 letters, then six that bring in the dash, underscore,
  // digits and capitals.
  ASSERT_TRUE(s.Apply({{"interstitialUnitId", "0123456789abcdef"},
                       {"attributionKey", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
                       {"adSdkKey", std::string(80, 'k') + "-_09AZ"},
                       {"crossPromoServer", "https://promo.example.com"},
                       {"offline", true}},
                      error))
      << error;
  EXPECT_EQ(s.interstitialUnitId, "0123456789abcdef");
  EXPECT_EQ(s.crossPromoServer, "https://promo.example.com");
  EXPECT_TRUE(s.offline);
  EXPECT_EQ(s.productName, "busker");
  ASSERT_TRUE(s.Apply({{"interstitialUnitId", ""}}, error));  // a later file may unset a key
  EXPECT_TRUE(s.interstitialUnitId.empty());
}

struct BadSetting {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  const char* json;
  const char* said;  // the message names the key or the fault
};

class RefusedSetting : public ::testing::TestWithParam<BadSetting> {};

// A value of the wrong form is refused as a whole, the message never repeats
// the value (a secret), and nothing of the object is taken.
TEST_P(RefusedSetting, LeavesEverythingAsItWas) {
  BuildSettings s;
  // Set beforehand so that a refused storeUrl which still overwrote the old value would show.
  s.storeUrl = "https://store.example.com/busker";
  std::string error;
  auto values = nlohmann::json::parse(GetParam().json);
  EXPECT_FALSE(s.Apply(values, error));
  EXPECT_NE(error.find(GetParam().said), std::string::npos) << error;
  // Texts of up to three characters, such as "8" or "yes", are skipped, since so short a text can
  // turn up in a message by chance.
  for (const auto& [key, v] : values.items())
    if (v.is_string() && v.get<std::string>().size() > 3) {
      EXPECT_EQ(error.find(v.get<std::string>()), std::string::npos) << error;
    }
  EXPECT_EQ(s.storeUrl, "https://store.example.com/busker");
  // Matters most for NumberForText, where a well-formed rewardedUnitId comes with a bad storeUrl:
  // the good value must not be taken either.
  EXPECT_TRUE(s.rewardedUnitId.empty());
}

// Near misses show which rule refuses: the short unit id has 15 characters instead of 16, and the
// lower-case attribution key has the same 32 characters as the accepted one except for their case.
INSTANTIATE_TEST_SUITE_P(
    Forms, RefusedSetting,
    ::testing::Values(
        BadSetting{"UnitIdInCapitals", R"({"rewardedUnitId":"0123456789ABCDEF"})", "rewardedUnitId"},
        BadSetting{"UnitIdTooShort", R"({"rewardedUnitId":"0123456789abcde"})", "16 lower-case"},
        BadSetting{"SdkKeyTooShort", R"({"adSdkKey":"secretkey0123456789"})", "adSdkKey"},
        BadSetting{"AttributionKeyLowerCase", R"({"attributionKey":"abcdefghijklmnopqrstuvwxyz012345"})",
                   "attributionKey"},
        BadSetting{"ServerWithSlashAtTheEnd", R"({"crossPromoServer":"https://promo.example.com/"})",
                   "crossPromoServer"},
        BadSetting{"StorePageNotOnTheWeb", R"({"storeUrl":"file:///etc/passwd"})", "storeUrl"},
        BadSetting{"GeoWithoutScheme", R"({"geoUrl":"geo.example.com/json"})", "geoUrl"},
        BadSetting{"NoProductName", R"({"productName":""})", "productName"},
        BadSetting{"NumberForText", R"({"rewardedUnitId":"0123456789abcdef","storeUrl":5})", "storeUrl"},
        BadSetting{"TextForSwitch", R"({"offline":"yes"})", "offline"},
        BadSetting{"GraphicsNeitherGlNorGles", R"({"graphics":"vulkan"})", "gl or gles"},
        BadSetting{"AntiAliasingNotAutoOnOrOff", R"({"antiAliasing":"8"})", "auto, on or off"},
        BadSetting{"AdsModeNotOneOfFour", R"({"adsMode":"sometimes"})", "fail-load"},
        BadSetting{"MisspeltKey", R"({"storeURL":"https://store.example.com/x"})", "unknown setting \"storeURL\""}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(BuildSettings, TextFormsForTheEnvironment) {
  BuildSettings s;
  std::string error;
  // Names given as text match whatever their case, unlike JSON keys, where "storeURL" is refused
  // as unknown. A name that matches no setting gives an empty string.
  EXPECT_EQ(BuildSettings::KeyNamed("STOREURL"), "storeUrl");
  EXPECT_EQ(BuildSettings::KeyNamed("NOSUCHKEY"), "");
  ASSERT_TRUE(s.SetText("OFFLINE", "1", error));
  EXPECT_TRUE(s.offline);
  ASSERT_TRUE(s.SetText("offline", "false", error));
  EXPECT_FALSE(s.offline);
  EXPECT_FALSE(s.SetText("OFFLINE", "maybe", error));
  ASSERT_TRUE(s.SetText("GEOURL", "https://geo.example.com/json", error));
  EXPECT_EQ(s.geoUrl, "https://geo.example.com/json");
}

}  // namespace
}  // namespace busker
