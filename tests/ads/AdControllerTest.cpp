/*
 * Drives the ad controller through a scripted ad SDK and checks what the game sees of it: rewards
 * paid, time scale, paused audio and the wait before the next interstitial. A typical test
 * launches a game from a record, opens a placement, runs frames and ends the ad with EndAd, whose
 * argument tells whether the reward was earned. The Pacing tests follow canShowInterstitialFloat,
 * which counts down in game time, and canShowInterstitialBool, which turns true once it has run
 * out.
 */
#include "ads/AdController.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "ads/Ads.h"
#include "ads/MediationAdapter.h"
#include "platform/AdMediationSdk.h"
#include "support/AdFixture.h"

namespace busker::test {
namespace {

using Kind = ScriptedAdSdk::Kind;

class Placements : public AdFixture {
 protected:
  int paid = 0;
  void HookEventRewards() {
    auto count = [this](GameController&) { ++paid; };
    // All five hooks share one counter, so a case learns that a hook ran once but not which of
    // them it was.
    ads().eventRewards = {count, count, count, count, count};
  }
};

// Each rewarded placement with what its reward changes.
struct PlacementCase {
  const char* name;
  std::function<void(AdController&)> place;
  // What has been paid so far, from the record or the event hooks' count.
  std::function<int(GameController&, int)> paidSoFar;
};

class EveryPlacement : public Placements, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(EveryPlacement, PaysOnceResumesAndMakesTheInterstitialWait) {
  Save s = Record(10, 80);
  LaunchReady(s);
  HookEventRewards();
  // These values pick the entry each free reward raises; personal uses 1 and its case reads
  // personal[1], so a reward that went to entry 0 would be noticed. The level reward of 100 is
  // paid threefold: 80 coins become 380, and (380 - 80) / 300 counts as one payment.
  gc().skillFreeNumVAL = 0;
  gc().improvementFreeNumVAL = 0;
  gc().personalFreeNumVAL = 1;
  gc().equipmentFreeNumVAL = 0;
  gc().levelRewardCost = 100;
  const int before = GetParam().paidSoFar(gc(), paid);
  GetParam().place(ads());
  Frames(1);
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(audio->paused());
  // A second reward event for the same view pays nothing more.
  sdk->rewardedAdReceivedReward.Raise(kRewardedUnit, {"coins", 1});
  EndAd(true);
  EXPECT_EQ(GetParam().paidSoFar(gc(), paid), before + 1);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(audio->paused());
  EXPECT_FALSE(ads().canShowInterstitialBool);
  // Frames last 1/60 s, about 0.0167, so the tolerance allows for one frame already taken off the
  // wait.
  EXPECT_NEAR(ads().canShowInterstitialFloat, 60, 0.02f);
}

// The first five cases read the record and ignore the hook count; the other five read the count
// alone. The name becomes part of the test's name, so it has to stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rewarded, EveryPlacement,
    ::testing::Values(
        PlacementCase{"Skill", [](AdController& a) { a.ShowRewardedAdSkill(); },
                      [](GameController& g, int) { return g.sv.skills[0]; }},
        PlacementCase{"Equipment", [](AdController& a) { a.ShowRewardedAdEquipment(); },
                      [](GameController& g, int) { return g.sv.equipments[0]; }},
        PlacementCase{"Improvement", [](AdController& a) { a.ShowRewardedAdImprovement(); },
                      [](GameController& g, int) { return g.sv.improvements[0]; }},
        PlacementCase{"Personal", [](AdController& a) { a.ShowRewardedAdPersonal(); },
                      [](GameController& g, int) { return g.sv.personal[1]; }},
        PlacementCase{"LevelReward", [](AdController& a) { a.ShowRewardedAdLevelReward(); },
                      [](GameController& g, int) { return (g.sv.coins - 80) / 300; }},
        PlacementCase{"Booster", [](AdController& a) { a.ShowRewardedAdBooster(); },
                      [](GameController&, int hooks) { return hooks; }},
        PlacementCase{"AutoTap", [](AdController& a) { a.ShowRewardedAdAutoTap(); },
                      [](GameController&, int hooks) { return hooks; }},
        PlacementCase{"Question", [](AdController& a) { a.ShowRewardedQuestion(); },
                      [](GameController&, int hooks) { return hooks; }},
        PlacementCase{"Offer", [](AdController& a) { a.ShowRewardedAdOffer(); },
                      [](GameController&, int hooks) { return hooks; }},
        PlacementCase{"Super", [](AdController& a) { a.ShowRewardedAdSuper(); },
                      [](GameController&, int hooks) { return hooks; }}),
    [](const auto& info) { return std::string(info.param.name); });

// With no ad on screen there is no closing event to start time again, so the placement has to give
// up before it freezes the game.
TEST_F(Placements, WithNoRewardedAdReadyNothingIsShownAndTheGameRuns) {
  LaunchReady(Record());
  sdk->SetReady(Kind::Rewarded, false);
  ads().ShowRewardedAdSkill();
  Frames(1);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(sdk->showing());
  EXPECT_EQ(gc().sv.skills[0], 0);
}

// A view closed early leaves interstitials as available as they were: the flag stays true and no
// wait is set.
TEST_F(Placements, ClosedBeforeTheRewardPaysNothingResumesAndLeavesTheWait) {
  LaunchReady(Record());
  gc().skillFreeNumVAL = 0;
  ads().ShowRewardedAdSkill();
  Frames(1);
  EndAd(false);
  EXPECT_EQ(gc().sv.skills[0], 0);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(ads().canShowInterstitialBool);
  EXPECT_EQ(ads().canShowInterstitialFloat, 0);
}

// The failure is reported one frame after the show. The game is therefore frozen first, and it is
// the failure event that has to undo the freeze.
TEST_F(Placements, ADisplayFailureLetsTheFrozenGameGoOnAndPaysNothing) {
  LaunchReady(Record());
  gc().skillFreeNumVAL = 0;
  sdk->displaySucceeds = false;
  ads().ShowRewardedAdSkill();
  EXPECT_EQ(timeScale(), 0);
  Frames(1);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(audio->paused());
  EXPECT_EQ(gc().sv.skills[0], 0);
}

// The exception leaves the hook in the middle of the reward handling. Resuming and setting the
// 60-second wait must not depend on the hook returning, or the game would stay at time scale 0.
TEST_F(Placements, AFaultInTheRewardStillResumesAndPaces) {
  LaunchReady(Record());
  ads().eventRewards.StartBooster = [](GameController&) { throw std::runtime_error("booster"); };
  ads().ShowRewardedAdBooster();
  Frames(1);
  EndAd(true);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(ads().canShowInterstitialBool);
  EXPECT_NEAR(ads().canShowInterstitialFloat, 60, 0.02f);
}

TEST_F(Placements, WithoutTheAdSettingsTheLayerStaysOff) {
  // Cleared before the launch, so that the scene starts up without a key.
  ctx.app.settings.adSdkKey.clear();
  LaunchReady(Record());
  EXPECT_FALSE(ads().inited);
  EXPECT_EQ(Ads::mediation(), nullptr);
  EXPECT_TRUE(ctx.log.Contains("adSdkKey is not set"));
  EXPECT_FALSE(ctx.log.Contains(std::string(86, 'K')));
}

TEST_F(Placements, AReloadedSceneKeepsTheOneAdapterAndItsConnection) {
  LaunchReady(Record());
  auto first = Ads::mediation();
  // The frames after this let the requested load take place, so that ads() and gc() below belong
  // to the new scene.
  ctx.scene->LoadScene(0);
  Frames(3);
  EXPECT_EQ(Ads::mediation(), first);
  EXPECT_TRUE(ads().inited);
  int inits = 0;
  for (auto& c : sdk->calls) inits += c == "InitializeSdk";
  EXPECT_EQ(inits, 1);
  // The new scene's placements still get paid.
  gc().skillFreeNumVAL = 0;
  ads().ShowRewardedAdSkill();
  Frames(1);
  EndAd(true);
  EXPECT_EQ(gc().sv.skills[0], 1);
  EXPECT_EQ(timeScale(), 1);
}

// ---- interstitial pacing ----

class Pacing : public Placements {
 protected:
  // Shows and closes one interstitial, which starts the 120-second wait. The false only says that
  // no reward was earned.
  void WatchInterstitial() {
    ads().ShowInterstitialAd();
    Frames(1);
    EndAd(false);
  }
};

TEST_F(Pacing, AnInterstitialMakesTheNextWait120SecondsOfGameTime) {
  LaunchReady(Record());
  WatchInterstitial();
  EXPECT_FALSE(ads().canShowInterstitialBool);
  EXPECT_NEAR(ads().canShowInterstitialFloat, 120, 0.02f);
  EXPECT_EQ(timeScale(), 1);
  Frames(3);  // a new interstitial has loaded
  // An ad is ready again, so the refusal comes from the wait and not from a missing ad.
  ads().ShowInterstitialAd();
  EXPECT_FALSE(sdk->showing());
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(Pacing, ARewardThirtySecondsAfterAnInterstitialLeavesTheNinetyThatRemain) {
  LaunchReady(Record());
  WatchInterstitial();
  // 1800 frames of 1/60 s bring the wait from 120 down to 90. The reward's own 60 seconds are
  // shorter and must not cut that down: the longer wait stands.
  Frames(30 * 60);
  gc().skillFreeNumVAL = 0;
  ads().ShowRewardedAdSkill();
  Frames(1);
  EndAd(true);
  EXPECT_NEAR(ads().canShowInterstitialFloat, 90, 0.05f);
}

TEST_F(Pacing, TheWaitStandsStillWhileAnAdIsOnScreen) {
  LaunchReady(Record());
  WatchInterstitial();
  Frames(3);
  ads().ShowRewardedAdSkill();
  // Read after the show has frozen time. The 600 frames would take ten seconds off a running wait,
  // so an equal value proves it stood still, while the check against 120 proves it had been
  // running before.
  const float wait = ads().canShowInterstitialFloat;
  Frames(600);
  EXPECT_TRUE(sdk->showing());
  EXPECT_EQ(ads().canShowInterstitialFloat, wait);
  EXPECT_LT(wait, 120);
}

TEST_F(Pacing, TheFlagTurnsTrueTheFrameAfterTheWaitRanOut) {
  LaunchReady(Record());
  ads().canShowInterstitialBool = false;
  // One and a half frames of wait: half a frame is left after the first, minus half after the
  // second, and the third finds it used up and sets the flag. The odd half keeps rounding at
  // exactly zero out of the test.
  ads().canShowInterstitialFloat = 1.5f / 60;
  Frames(1);
  EXPECT_GT(ads().canShowInterstitialFloat, 0);
  Frames(1);
  EXPECT_LE(ads().canShowInterstitialFloat, 0);
  EXPECT_FALSE(ads().canShowInterstitialBool);
  Frames(1);
  EXPECT_TRUE(ads().canShowInterstitialBool);
}

TEST_F(Pacing, ClosingTheLevelRewardShowsAnInterstitialButNotAgainWithin120Seconds) {
  LaunchReady(Record());
  gc().OpenLevelRewarded(true);
  Frames(1);
  ASSERT_TRUE(Press("CloseReward"));
  EXPECT_TRUE(sdk->showing());
  EXPECT_EQ(timeScale(), 0);
  EndAd(false);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(Shown("RewardPanel"));
  // The second close comes about 119 seconds after the first ad and is refused; two more seconds
  // make 121, so the third close shows one again.
  Frames(119 * 60);
  gc().OpenLevelRewarded(true);
  Frames(1);
  ASSERT_TRUE(Press("CloseReward"));
  EXPECT_FALSE(sdk->showing());
  Frames(2 * 60);
  gc().OpenLevelRewarded(true);
  Frames(1);
  ASSERT_TRUE(Press("CloseReward"));
  EXPECT_TRUE(sdk->showing());
}

TEST_F(Pacing, TheWelcomeBackClosesWithoutAnInterstitial) {
  LaunchReady(Record());
  gc().OpenWelcome(3600);
  Frames(1);
  // The same button name closes the level reward, where an interstitial may follow, so the close
  // has to tell the two uses of the panel apart.
  ASSERT_TRUE(Press("CloseReward"));
  EXPECT_FALSE(sdk->showing());
}

TEST_F(Pacing, TripledLevelRewardThroughAnAdIsPaidThreeTimesOnce) {
  LaunchReady(Record(10, 80));
  gc().OpenLevelRewarded(true);  // 50 at level 0
  Frames(1);
  ASSERT_TRUE(Press("Getx3"));
  EXPECT_TRUE(sdk->showing());
  sdk->rewardedAdReceivedReward.Raise(kRewardedUnit, {"coins", 1});
  EndAd(true);
  // Three times 50 is added to the 80 coins, making 230; paying for the extra reward event as well
  // would give 380. The stored record is compared too, so the payment must also have been saved.
  EXPECT_EQ(gc().sv.coins, 80 + 150);
  EXPECT_EQ(StoredRecord().coins, 80 + 150);
  EXPECT_FALSE(Shown("RewardPanel"));
  EXPECT_EQ(timeScale(), 1);
}

}  // namespace
}  // namespace busker::test
