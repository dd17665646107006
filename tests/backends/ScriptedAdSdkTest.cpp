/*
 * Steps the scripted ad network by hand and checks which events it raises, and in which order.
 * Loads, shows and closes are only requests: their events come out in a later Poll, so the tests
 * poll between asking and checking. The sdk notes setup calls in calls and events in raised, while
 * public switches such as loadSucceeds and showSeconds choose how it behaves.
 */
#include "backends/headless/ScriptedAdSdk.h"

#include <gtest/gtest.h>

namespace busker {
namespace {

using Kind = ScriptedAdSdk::Kind;

class ScriptedAdSdkTest : public ::testing::Test {
 protected:
  // Each poll is a tenth of a second, the unit for the timings below.
  void Poll(int times = 1) {
    for (int i = 0; i < times; ++i) sdk.Poll(0.1f);
  }
  // Hands over the events noted so far and empties the list, so that each check sees only what is
  // new.
  std::vector<std::string> Raised() {
    auto r = sdk.raised;
    sdk.raised.clear();
    return r;
  }
  ScriptedAdSdk sdk;
};

TEST_F(ScriptedAdSdkTest, InitialisesOnTheNextPollAndCallsBack) {
  std::vector<std::string> order;
  auto tie = sdk.sdkInitialized.Add([&](const AdMediationSdk::Configuration&) { order.push_back("event"); });
  sdk.SetHasUserConsent(true);
  sdk.SetSdkKey("SECRETKEY");
  sdk.InitializeSdk([&](const AdMediationSdk::Configuration&) { order.push_back("callback"); });
  // Asking is not enough: the sdk counts as initialised only after the next poll.
  EXPECT_FALSE(sdk.IsInitialized());
  Poll();
  EXPECT_TRUE(sdk.IsInitialized());
  // Listeners of the event hear of it before the callback passed to InitializeSdk.
  EXPECT_EQ(order, (std::vector<std::string>{"event", "callback"}));
  // The call log names SetSdkKey without its value, unlike the consent flag.
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{"SetHasUserConsent true", "SetSdkKey", "InitializeSdk"}));
  EXPECT_EQ(sdk.sdkKey(), "SECRETKEY");
}

struct RewardedCase {
  bool earned;
  std::vector<std::string> events;
};

// Runs the same view twice, once earned and once closed early; only the reward event in the middle
// may differ.
class RewardedViews : public ScriptedAdSdkTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedViews, RaiseTheirEventsInOrderAndUseTheAdUp) {
  sdk.LoadRewardedAd("r1");
  Poll();
  ASSERT_TRUE(sdk.IsRewardedAdReady("r1"));
  EXPECT_FALSE(sdk.IsRewardedAdReady("other"));
  Raised();
  // A negative time means the ad never closes by itself and waits for CloseAd.
  sdk.showSeconds = -1;
  sdk.ShowRewardedAd("r1");
  // The ad is used up as soon as it is shown, not when it closes.
  EXPECT_FALSE(sdk.IsRewardedAdReady("r1"));
  Poll(3);
  EXPECT_TRUE(sdk.showing());
  sdk.CloseAd(GetParam().earned);
  Poll();
  EXPECT_FALSE(sdk.showing());
  EXPECT_EQ(Raised(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Views, RewardedViews,
    ::testing::Values(RewardedCase{true, {"RewardedAdDisplayed r1", "RewardedAdReceivedReward r1", "RewardedAdHidden r1"}},
                      RewardedCase{false, {"RewardedAdDisplayed r1", "RewardedAdHidden r1"}}),
    [](const auto& info) { return info.param.earned ? "WatchedToTheEnd" : "ClosedEarly"; });

TEST_F(ScriptedAdSdkTest, InterstitialClosesByItselfAfterShowSeconds) {
  // With polls of 0.1 the ad has run 0.1, 0.2 and then 0.3 seconds. The first poll reports it as
  // displayed, the second nothing, and the third passes 0.25 and hides it.
  sdk.showSeconds = 0.25;
  sdk.LoadInterstitial("i1");
  Poll();
  Raised();
  sdk.ShowInterstitial("i1", "");
  Poll();
  EXPECT_EQ(Raised(), std::vector<std::string>{"InterstitialDisplayed i1"});
  Poll();
  EXPECT_EQ(Raised(), std::vector<std::string>{});
  Poll();
  EXPECT_EQ(Raised(), std::vector<std::string>{"InterstitialHidden i1"});
}

TEST_F(ScriptedAdSdkTest, SwitchedFailuresReportCodes) {
  std::vector<int> codes;
  auto loadTie = sdk.interstitialLoadFailed.Add([&](const std::string&, int c) { codes.push_back(c); });
  auto displayTie = sdk.rewardedAdDisplayFailed.Add([&](const std::string&, int c) { codes.push_back(c); });
  sdk.loadSucceeds = false;
  sdk.LoadInterstitial("i1");
  Poll();
  EXPECT_FALSE(sdk.IsInterstitialReady("i1"));
  sdk.SetReady(Kind::Rewarded, true);  // not loaded yet: no unit to be ready for
  EXPECT_FALSE(sdk.IsRewardedAdReady("r1"));
  sdk.LoadRewardedAd("r1");
  // Forces the unit ready at once, without a poll and although loads are set to fail. The pending
  // load then reports no failure of its own, as the list at the end shows.
  sdk.SetReady(Kind::Rewarded, true);
  EXPECT_TRUE(sdk.IsRewardedAdReady("r1"));
  sdk.displaySucceeds = false;
  sdk.ShowRewardedAd("r1");
  Poll();
  // 204 comes from the failed load and -23 from the failed display, each through its own signal.
  EXPECT_EQ(codes, (std::vector<int>{204, -23}));
  EXPECT_FALSE(sdk.showing());
  // A display that fails still uses the ad up, so a new load is needed.
  EXPECT_FALSE(sdk.IsRewardedAdReady("r1"));
  EXPECT_EQ(sdk.raised, (std::vector<std::string>{"InterstitialLoadFailed i1", "RewardedAdDisplayFailed r1"}));
}

TEST_F(ScriptedAdSdkTest, ShowWithoutAReadyAdDoesNothing) {
  sdk.ShowInterstitial("i1", "");
  sdk.ShowRewardedAd("r1");
  Poll();
  EXPECT_TRUE(sdk.raised.empty());
  EXPECT_FALSE(sdk.showing());
}

TEST_F(ScriptedAdSdkTest, EventsCausedByHandlersWaitForTheNextPoll) {
  // A reload asked for from the hidden handler must not land inside it.
  sdk.LoadInterstitial("i1");
  Poll();
  auto tie = sdk.interstitialHidden.Add([&](const std::string& unit) { sdk.LoadInterstitial(unit); });
  sdk.ShowInterstitial("i1", "");
  // Closed before any poll, so the single poll below has to deliver the end of the view as well.
  sdk.CloseAd(false);
  Poll();
  Raised();
  // The handler has already asked for the reload here, but its answer is held until the next poll.
  EXPECT_FALSE(sdk.IsInterstitialReady("i1"));
  Poll();
  EXPECT_EQ(Raised(), std::vector<std::string>{"InterstitialLoaded i1"});
}

TEST_F(ScriptedAdSdkTest, BannerAndDebugger) {
  sdk.ShowBanner("b1");
  EXPECT_TRUE(sdk.bannerShown);
  sdk.HideBanner("b1");
  EXPECT_FALSE(sdk.bannerShown);
  sdk.ShowMediationDebugger();
  EXPECT_EQ(sdk.debuggerOpens, 1);
}

}  // namespace
}  // namespace busker
