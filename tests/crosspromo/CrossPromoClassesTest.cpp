/*
 * Checks, on plain strings and without a network, how the server's answers are read and how
 * request addresses are built. AdPreset and GeoData parse JSON, and a refused text gives an empty
 * result. RequestAddress joins server, path and package, then adds the caller's pairs, the stored
 * location and the system as a query.
 */
#include "crosspromo/CrossPromoClasses.h"

#include <gtest/gtest.h>

#include "crosspromo/CrossPromoServer.h"
#include "support/EngineFixture.h"

namespace busker {
namespace {

struct QueryCase {
  const char* name;
  const char* text;
  const char* want;
};

class CampaignOf : public ::testing::TestWithParam<QueryCase> {};

TEST_P(CampaignOf, ReadsTheQueryAfterTheFirstQuestionMark) {
  AdPreset ad;
  ad.ImpressionURL = GetParam().text;
  EXPECT_EQ(ad.CampaignID(), GetParam().want);
}

// The query starts after the first question mark, so a second one belongs to the value, as in a?b.
// With no question mark the whole text is the query. Values are decoded: a plus becomes a space
// and %21 an exclamation mark. A missing campaign gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Texts, CampaignOf,
    ::testing::Values(QueryCase{"FirstAfterTheQuestionMark", "https://s.example/imp?campaignId=7&x=1", "7"},
                      QueryCase{"SecondAfterTheQuestionMark", "https://s.example/imp?x=1&campaignId=7", "7"},
                      QueryCase{"OnlyAQuery", "campaignId=7&x=1", "7"},
                      QueryCase{"ALeadingQuestionMark", "?campaignId=7", "7"},
                      QueryCase{"AQuestionMarkInTheValue", "https://s.example/imp?campaignId=a?b", "a?b"},
                      QueryCase{"HtmlEscapedAmpersands", "https://s.example/imp?x=1&amp;campaignId=7", "7"},
                      QueryCase{"Encoded", "https://s.example/imp?campaignId=spring+sale%21", "spring sale!"},
                      QueryCase{"Missing", "https://s.example/imp?x=1", ""},
                      QueryCase{"NothingAfterTheQuestionMark", "https://s.example/imp?", ""},
                      QueryCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdPresetRead, TakesItsMembersAndIgnoresTheRest) {
  auto ad = AdPreset::Read(R"({"success":true,"impUrl":"i","clickUrl":"?to=https%3a%2f%2fx.example%2fa",
      "extra":[1,{"deep":true}],"data":{"videoUrl":"/v/a.mp4","adTitle":"T","adButton":"B","more":1}})");
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->Success);
  EXPECT_EQ(ad->ImpressionURL, "i");
  EXPECT_EQ(ad->TargetAppURL(), "https://x.example/a");
  ASSERT_TRUE(ad->Content);
  EXPECT_EQ(ad->Content->VideoURL, "/v/a.mp4");
  EXPECT_EQ(ad->Content->GameTitle, "T");
  EXPECT_EQ(ad->Content->ButtonTitle, "B");
}

TEST(AdPresetRead, MissingOrMistypedMembersStayAtTheirDefaults) {
  // Wrong types do not fail the read: the string "yes" leaves Success false and the number 5
  // leaves the address empty.
  auto ad = AdPreset::Read(R"({"success":"yes","impUrl":5})");
  ASSERT_TRUE(ad);
  EXPECT_FALSE(ad->Success);
  EXPECT_EQ(ad->ImpressionURL, "");
  EXPECT_FALSE(ad->Content);
}

TEST(AdPresetRead, RefusesWhatIsNotAnObjectOrNestsTooDeep) {
  EXPECT_FALSE(AdPreset::Read(""));
  EXPECT_FALSE(AdPreset::Read("not json"));
  EXPECT_FALSE(AdPreset::Read("[]"));
  EXPECT_FALSE(AdPreset::Read(R"({"success":true)"));
  // The brackets balance, so depth is the only ground for refusal. A reader that recurses once per
  // level could exhaust the stack here, even in a member it has no use for.
  std::string deep = R"({"success":true,"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(AdPreset::Read(deep));
}

TEST(GeoDataRead, TakesTheThreeMembers) {
  auto geo = GeoData::Read(R"({"status":"success","countryCode":"DE","query":"1.2.3.4","city":"x"})");
  ASSERT_TRUE(geo);
  EXPECT_EQ(geo->Status, "success");
  EXPECT_EQ(geo->CountryCode, "DE");
  EXPECT_EQ(geo->IpAddress, "1.2.3.4");
}

using RequestAddress = test::EngineFixture;

// Every value is encoded once, so a space or an "&" from the geolocation
// answer or the server cannot add a pair; keys and order stay.
TEST_F(RequestAddress, EncodesEveryValueAndKeepsThePairOrder) {
  ctx.app.settings.crossPromoServer = "https://s.example";
  ctx.app.packageId = "com.busker.game";
  // Stands for a finished lookup. The country holds a space, an ampersand and an equals sign; it
  // comes out as A+B%26os%3dios, still one value, so os=android stays the only os pair.
  CrossPromoServer::Analytics::UserGeoData() = GeoData{"success", "A B&os=ios", "1.2.3.4"};
  EXPECT_EQ(CrossPromoServer::RequestAddress("cpc/", {{"campaignId", "7 &x=1"}, {"to", "https://t.example/a b"}}),
            "https://s.example/cpc/com.busker.game?campaignId=7+%26x%3d1&to=https%3a%2f%2ft.example%2fa+b"
            "&ip=1.2.3.4&geo=A+B%26os%3dios&os=android");
}

TEST_F(RequestAddress, BeforeAnyLookupTheLocationPairsAreEmpty) {
  ctx.app.settings.crossPromoServer = "http://127.0.0.1:9";
  // The keys are sent even when their values are empty.
  EXPECT_EQ(CrossPromoServer::RequestAddress("ad/", {}), "http://127.0.0.1:9/ad/com.busker.game?ip=&geo=&os=android");
}

}  // namespace
}  // namespace busker
