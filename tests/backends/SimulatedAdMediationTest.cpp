#include "backends/desktop/SimulatedAdMediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Label.h"
#include "support/EngineFixture.h"

namespace busker {
namespace {

using Mode = SimulatedAdMediation::Mode;

// The desktop's simulated network, polled as the engine does (real time).
class SimulatedAds : public test::EngineFixture {
 protected:
  // Of the interstitial signals only hidden is noted, so interstitial tests expect no loaded or
  // displayed entries.
  SimulatedAds() {
    ties.push_back(sdk.rewardedAdLoaded.Add([this](const std::string& u) { heard.push_back("loaded " + u); }));
    ties.push_back(sdk.rewardedAdLoadFailed.Add(
        [this](const std::string& u, int code) { heard.push_back("load failed " + u + " " + std::to_string(code)); }));
    ties.push_back(sdk.rewardedAdDisplayed.Add([this](const std::string&) { heard.push_back("displayed"); }));
    ties.push_back(sdk.rewardedAdDisplayFailed.Add([this](const std::string&, int) { heard.push_back("display failed"); }));
    ties.push_back(sdk.rewardedAdReceivedReward.Add(
        [this](const std::string&, const AdMediationSdk::Reward&) { heard.push_back("reward"); }));
    ties.push_back(sdk.rewardedAdHidden.Add([this](const std::string&) { heard.push_back("hidden"); }));
    ties.push_back(sdk.interstitialHidden.Add([this](const std::string&) { heard.push_back("interstitial hidden"); }));
    sdk.SetSdkKey("K");
    sdk.InitializeSdk({});
    Poll(0.1f);
  }
  void Poll(float seconds, int times = 1) {
    for (int i = 0; i < times; ++i) sdk.Poll(seconds);
  }
  // Loads a rewarded ad and waits for the answer.
  void LoadRewarded() {
    sdk.LoadRewardedAd("r");
    // One poll as long as the load time is enough to bring the answer, good or bad.
    Poll(sdk.loadSeconds);
  }
  // Null while no ad is on screen, so it also serves to check that the overlay is gone.
  GameObject* Overlay() const { return ctx.scene->Find("TestAd"); }

  SimulatedAdMediation sdk;
  std::vector<Connection> ties;
  std::vector<std::string> heard;
};

TEST_F(SimulatedAds, ARewardedAdWatchedToItsEndRewardsBeforeItIsClosed) {
  LoadRewarded();
  ASSERT_TRUE(sdk.IsRewardedAdReady("r"));
  sdk.ShowRewardedAd("r");
  // Showing uses the ad up at once, before the overlay has been looked at.
  EXPECT_FALSE(sdk.IsRewardedAdReady("r"));
  Poll(0.1f);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(ctx.scene->Find("TestAdLabel")->GetComponent<Label>()->text, "TEST AD");
  EXPECT_EQ(ctx.scene->Find("TestAdCountdown")->GetComponent<Label>()->text, "Reward in 5");
  EXPECT_FALSE(ctx.scene->Find("TestAdClose") != nullptr);  // hidden until the end
  Poll(1.0f, 4);
  // 4.1 seconds have been polled since the show, short of the full 5; one more second brings it to
  // 5.1.
  EXPECT_FALSE(sdk.closable());
  Poll(1.0f);
  EXPECT_TRUE(sdk.closable());
  // The reward is given when the countdown ends, while the ad is still open, so closing it later
  // cannot lose it.
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded r", "displayed", "reward"}));
  ctx.scene->Find("TestAdClose")->GetComponent<Button>()->Press();
  // Pressing the button only asks for the close; the hidden signal follows with the next poll.
  Poll(0.1f);
  EXPECT_EQ(heard.back(), "hidden");
  EXPECT_FALSE(sdk.showing());
  Frames(1);  // the overlay goes at the end of the frame
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(SimulatedAds, ASkippedRewardedAdClosesWithoutAReward) {
  LoadRewarded();
  sdk.ShowRewardedAd("r");
  Poll(0.1f);
  // About 2.1 of the 5 seconds have passed, so no reward is due when the ad is skipped.
  Poll(1.0f, 2);
  ctx.scene->Find("TestAdSkip")->GetComponent<Button>()->Press();
  Poll(0.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded r", "displayed", "hidden"}));
}

TEST_F(SimulatedAds, AnInterstitialCanOnlyBeClosedAfterItsCountdown) {
  sdk.LoadInterstitial("i");
  Poll(sdk.loadSeconds);
  sdk.ShowInterstitial("i", "");
  Poll(0.1f);
  // Too early: the press is ignored and not remembered, as the ad is still showing a second later.
  sdk.PressClose();
  Poll(1.0f);
  EXPECT_TRUE(sdk.showing());
  // Brings the total to 6.1 seconds, past the countdown, and yet the ad stays open until it is
  // told to close.
  Poll(1.0f, 5);
  sdk.PressClose();
  Poll(0.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial hidden"}));
}

TEST_F(SimulatedAds, FailShowUsesTheAdUpAndTellsOnTheNextPoll) {
  LoadRewarded();
  // Switched after the load, so a ready ad exists and it is the show that fails.
  sdk.SetMode(Mode::FailShow);
  sdk.ShowRewardedAd("r");
  EXPECT_FALSE(sdk.showing());
  EXPECT_FALSE(sdk.IsRewardedAdReady("r"));
  Poll(0.1f);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded r", "display failed"}));
  // A failed show must not leave an overlay behind.
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(SimulatedAds, FailLoadAnswersEveryLoadWithNoFill) {
  sdk.SetMode(Mode::FailLoad);
  LoadRewarded();
  // The answer comes after the usual load time, with the code 204 and no loaded event.
  EXPECT_EQ(heard, (std::vector<std::string>{"load failed r 204"}));
  EXPECT_FALSE(sdk.IsRewardedAdReady("r"));
}

TEST_F(SimulatedAds, NoneLeavesLoadsUnansweredUntilAdsComeBack) {
  LoadRewarded();
  sdk.SetMode(Mode::None);
  // Switching to None also hides an ad that had already loaded.
  EXPECT_FALSE(sdk.IsRewardedAdReady("r"));
  Poll(1.0f, 10);
  // Ten seconds bring neither a load nor a failure, so the earlier entry stays alone.
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded r"}));
  sdk.SetMode(Mode::Ready);
  // No new LoadRewardedAd is made here: after the switch back, one load time is enough for the
  // unit to be ready again.
  Poll(sdk.loadSeconds);
  EXPECT_TRUE(sdk.IsRewardedAdReady("r"));
}

}  // namespace
}  // namespace busker
