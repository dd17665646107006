/*
 * Runs the whole game frame by frame against scripted HTTP answers and checks when the promotion
 * panel is prepared, shown, hidden and tapped. The fixture fills in the settings and services
 * before Launch(), and the tests then move game time with Play() and read the panel, the recorded
 * requests, the fake video player and the opened links. The times within a test add up, so
 * changing one Play() shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/TempFolder.h"
#include "backends/headless/GeneratedVideoPlayer.h"
#include "backends/headless/RecordingLinkOpener.h"
#include "backends/headless/ScriptedHttpClient.h"
#include "backends/headless/SwitchNetwork.h"
#include "ads/AdController.h"
#include "crosspromo/CorvaneMore.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "support/GameFixture.h"
#include "support/Install.h"

namespace busker::test {
namespace {

// The whole game with a scripted cross-promotion server: the panel's cycle as
// the player sees it.
class CrossPromoCycle : public GameFixture {
 protected:
  CrossPromoCycle() {
    ctx.app.dataFolder = folder.str();
    ctx.app.settings.crossPromoServer = "https://promo.example";
    ctx.app.settings.geoUrl = "https://geo.example/json";
    http = Install<ScriptedHttpClient>(ctx.services.http);
    video = Install<GeneratedVideoPlayer>(ctx.services.video);
    ctx.services.network = std::make_unique<SwitchNetwork>();
    links = Install<RecordingLinkOpener>(ctx.services.links);
    http->Answer("https://geo.example/json", {200, R"({"status":"success","countryCode":"FR","query":"5.6.7.8"})"});
    http->AnswerPrefix("https://promo.example/ad/",
                       {200, R"({"success":true,"impUrl":"https://promo.example/i?campaignId=42",
                       "clickUrl":"https://promo.example/c?campaignId=42&to=https%3a%2f%2fapps.example%2fduet",
                       "data":{"videoUrl":"/v/duet.mp4","adTitle":"Duet","adButton":"Get it"}})"});
    http->Answer("https://promo.example/v/duet.mp4", {200, "video bytes"});
    http->AnswerPrefix("https://promo.example/cpm/", {200, "{}"});
    http->AnswerPrefix("https://promo.example/cpc/", {200, "{}"});
  }
  // Counts by prefix, so a short one such as ".../cpm/" sums the reports whatever their query,
  // while a full address pins down the parameters as well.
  int Asked(const std::string& prefix) const {
    return static_cast<int>(std::count_if(http->requested.begin(), http->requested.end(),
                                          [&](const std::string& u) { return u.rfind(prefix, 0) == 0; }));
  }
  GameObject* Panel() { return gc().CrossPromo->GetChild(0)->GetChild(0); }
  // Seconds of game time in frames of a twentieth.
  void Play(float seconds) { Frames(static_cast<int>(seconds * 20 + 0.5f), 1.0f / 20); }

  TempFolder folder;
  ScriptedHttpClient* http = nullptr;
  GeneratedVideoPlayer* video = nullptr;
  RecordingLinkOpener* links = nullptr;
};

TEST_F(CrossPromoCycle, PreparesHiddenThenShowsForFifteenSecondsEveryCycle) {
  Launch();
  Play(2);
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_EQ(Asked("https://promo.example/ad/"), 1);
  // The ip and geo values come from the scripted location answer and the campaign from the
  // advertisement, so this one address shows that both replies reached the report.
  EXPECT_EQ(Asked("https://promo.example/cpm/com.busker.game?campaignId=42&ip=5.6.7.8&geo=FR&os=android"), 1);
  EXPECT_TRUE(video->isPlaying());

  Play(87.8f);  // 89.8 s: still hidden
  EXPECT_FALSE(Panel()->activeSelf());
  Play(0.4f);  // shown from 90 s, playing again from 90.567 s
  EXPECT_TRUE(Panel()->activeSelf());
  Play(1);
  EXPECT_EQ(Asked("https://promo.example/ad/"), 2);
  EXPECT_EQ(Asked("https://promo.example/cpm/"), 2);
  EXPECT_EQ(Asked("https://promo.example/v/"), 1);  // the cached file is played again
  EXPECT_EQ(CorvaneMore::State().CrossPromoStatus, CrossPromoEnums::CrossPromoStatus::Playing);
  EXPECT_EQ(gc().CrossPromo->GetComponent<CorvaneMore>()->GameTitle->text, "Duet");

  Play(14.6f);  // 105.8 s: hidden and stopped
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_FALSE(video->isPlaying());
  EXPECT_EQ(CorvaneMore::State().CrossPromoStatus, CrossPromoEnums::CrossPromoStatus::Offline);
  // This reaches 196.8 s. The panel went away at about 105 s and stays hidden for another 90, so
  // the second showing has just begun.
  Play(91);  // the next showing
  EXPECT_TRUE(Panel()->activeSelf());
  EXPECT_EQ(Asked("https://promo.example/cpm/"), 3);
}

TEST_F(CrossPromoCycle, StandsStillWhileAnAdHasTheGamePaused) {
  Launch();
  Play(80);
  ASSERT_TRUE(gc().adController);
  // The last check carries the proof. With the pause left out, 80 + 11 = 91 s falls inside the
  // first showing; had the 60 s counted, 151 s would fall in the hidden stretch after it.
  gc().adController->Pause(true);
  Play(60);
  EXPECT_FALSE(Panel()->activeSelf());
  gc().adController->Pause(false);
  Play(11);
  EXPECT_TRUE(Panel()->activeSelf());
}

TEST_F(CrossPromoCycle, ATapOnTheShownPanelOpensThePromotedApp) {
  Launch();
  Play(92);
  ASSERT_TRUE(Panel()->activeSelf());
  gc().CrossPromo->GetComponent<CorvaneMore>()->Click();
  Play(0.2f);
  // The link opened is the "to" parameter of clickUrl with its percent signs decoded, while the
  // report to /cpc/ below carries the same value still encoded.
  EXPECT_EQ(links->opened, std::vector<std::string>{"https://apps.example/duet"});
  EXPECT_EQ(Asked("https://promo.example/cpc/com.busker.game?campaignId=42&to=https%3a%2f%2fapps.example%2fduet"), 1);
}

TEST_F(CrossPromoCycle, WithoutTheInternetNothingIsAskedAndTheCycleGoesOn) {
  // Switched off before Launch(), because the location lookup would otherwise be among the first
  // requests and the list would not stay empty.
  static_cast<SwitchNetwork*>(ctx.services.network.get())->reachable = false;
  Launch();
  Play(91);
  // The panel's timing does not depend on having an advertisement: at 91 s it is shown although
  // the status is still Offline.
  EXPECT_TRUE(Panel()->activeSelf());
  EXPECT_TRUE(http->requested.empty());
  EXPECT_EQ(CorvaneMore::State().CrossPromoStatus, CrossPromoEnums::CrossPromoStatus::Offline);
}

}  // namespace
}  // namespace busker::test
