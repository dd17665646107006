/*
 * Tests the adapter that stands between the ad facade and the SDK, with a scripted SDK, network
 * and timer in their place. Connect builds an adapter and runs frames until both kinds have been
 * loaded; a test then shows an ad, closes it or lets it fail, and runs a frame so that the SDK's
 * events arrive. The SDK's call list counts the loads, and heard keeps the callbacks in the order
 * they came. The timer is advanced by hand, because the reload delay runs apart from the frames.
 */
#include "ads/MediationAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/CorvaneManager.h"
#include "support/AdDoubles.h"
#include "support/EngineFixture.h"

namespace busker {
namespace {

using Unit = MediationAdapter::AdUnit;
using Kind = ScriptedAdSdk::Kind;

class Adapter : public test::EngineFixture, protected test::AdDoubles {
 protected:
  Adapter() { InstallAdDoubles(ctx.services); }
  // Installed and connected, with both ads loaded.
  void Connect() {
    adapter = std::make_shared<MediationAdapter>(
        "KEY", true, std::vector<Unit>{{AdType::Interstitial, "i1"}, {AdType::RewardedVideo, "r1"}});
    // The connection and the load results come in over later frames; nothing can be shown before
    // these have run.
    Frames(3);
  }
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(sdk->calls.begin(), sdk->calls.end(), call));
  }
  void Tally(const std::string& what) { heard.push_back(what); }

  std::shared_ptr<MediationAdapter> adapter;
  std::vector<std::string> heard;
};

TEST_F(Adapter, StoresUnitsByKindTheLaterOneWins) {
  // Kind 7 is not one the adapter knows. The constructor takes the list all the same and the other
  // ids are unaffected, whereas Loaded and Show throw for an unknown kind.
  MediationAdapter a("KEY", false,
                     {{AdType::Interstitial, "i1"}, {AdType::Interstitial, "i2"}, {AdType::RewardedVideo, "r1"},
                      {static_cast<AdType>(7), "x"}});
  EXPECT_EQ(a.interstitialUnitId(), "i2");
  EXPECT_EQ(a.rewardedUnitId(), "r1");
  EXPECT_FALSE(a.bannerUnitId().has_value());
  // No banner unit, yet the banner counts as loaded.
  EXPECT_TRUE(a.Loaded(AdType::Banner));
}

TEST_F(Adapter, AnUnknownKindIsAnArgumentError) {
  MediationAdapter a("KEY", false, {});
  try {
    a.Loaded(static_cast<AdType>(3));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Wrong argument type: 3!");
  }
  EXPECT_THROW(a.Show(static_cast<AdType>(3), [] {}), std::invalid_argument);
}

TEST_F(Adapter, ConnectsOnceTheInternetIsThereAndThenLoadsBothKinds) {
  network->reachable = false;
  Connect();
  // Five seconds without a network must not lead to a single SDK call. The exact list below then
  // fixes the order: consent and key before initialization, the rewarded load before the
  // interstitial one.
  Frames(60 * 5);
  EXPECT_TRUE(sdk->calls.empty());
  network->reachable = true;
  Frames(60 * 3);
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"SetHasUserConsent true", "SetSdkKey", "InitializeSdk",
                                                  "LoadRewardedAd r1", "LoadInterstitial i1"}));
  EXPECT_EQ(sdk->sdkKey(), "KEY");
  // A further three seconds show that the adapter stops trying once it is connected.
  Frames(60 * 3);
  EXPECT_EQ(Count("InitializeSdk"), 1);
  EXPECT_TRUE(adapter->Loaded(AdType::RewardedVideo));
  EXPECT_TRUE(adapter->Loaded(AdType::Interstitial));
}

TEST_F(Adapter, WithTheInternetAtHandTheSdkIsAskedBeforeTheConstructorReturns) {
  MediationAdapter a("KEY", true, {});
  // No frame has run yet, so the call can only have been made inside the constructor.
  EXPECT_EQ(Count("InitializeSdk"), 1);
}

TEST_F(Adapter, AShowWithNoAdReadyKeepsTheEarlierCallbacks) {
  Connect();
  adapter->Show(AdType::RewardedVideo, [this] { Tally("a"); }, [this] { Tally("b"); });
  sdk->CloseAd(true);
  Frames(2);  // watched; the next rewarded ad is loading
  sdk->SetReady(Kind::Rewarded, false);
  heard.clear();
  // This show is refused, so x and y must not replace a and b. The next one passes no callbacks
  // and therefore fires whichever pair is stored.
  adapter->Show(AdType::RewardedVideo, [this] { Tally("x"); }, [this] { Tally("y"); });
  sdk->SetReady(Kind::Rewarded, true);
  adapter->Show(AdType::RewardedVideo);
  sdk->CloseAd(true);
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Adapter, AnInterstitialTakesTheNewCompletedCallbackAndKeepsTheClosedOne) {
  Connect();
  adapter->Show(AdType::RewardedVideo, [this] { Tally("a"); }, [this] { Tally("b"); });
  sdk->CloseAd(false);
  Frames(2);
  heard.clear();
  adapter->Show(AdType::Interstitial, [this] { Tally("c"); });
  const int loadsBefore = Count("LoadInterstitial i1");
  // Closing an interstitial counts as completing it, so c is called although no reward was earned,
  // while the stored closed callback b stays silent.
  sdk->CloseAd(false);
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"c"}));
  EXPECT_EQ(Count("LoadInterstitial i1"), loadsBefore + 1);
  // The closed callback of the rewarded show is still the stored one.
  Frames(2);
  heard.clear();
  adapter->Show(AdType::RewardedVideo);
  sdk->CloseAd(false);
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
}

struct ViewCase {
  const char* name;
  // Decides whether a reward comes before the close. With it both callbacks run, completed first;
  // without it only closed does.
  bool earned;
  std::vector<std::string> heard;
};
class RewardedViews : public Adapter, public ::testing::WithParamInterface<ViewCase> {};
TEST_P(RewardedViews, CallBackInTheOrderOfTheEventsAndReloadAtOnce) {
  Connect();
  adapter->Show(AdType::RewardedVideo, [this] { Tally("completed"); }, [this] { Tally("closed"); });
  Frames(1);
  EXPECT_TRUE(heard.empty());
  sdk->CloseAd(GetParam().earned);
  Frames(1);
  EXPECT_EQ(heard, GetParam().heard);
  // One load from Connect and one after the close.
  EXPECT_EQ(Count("LoadRewardedAd r1"), 2);
}
INSTANTIATE_TEST_SUITE_P(
    Adapter, RewardedViews,
    ::testing::Values(ViewCase{"WatchedToTheEnd", true, {"completed", "closed"}},
                      ViewCase{"ClosedEarly", false, {"closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Adapter, ADisplayFailureReloadsAtOnceAndCallsNoCallback) {
  Connect();
  int failures = 0;
  // On a failed display this event is the only word the caller gets, so whoever froze the game for
  // the ad has to listen here to resume it.
  Connection tie = adapter->adDisplayFailed.Add([&](AdType t) {
    EXPECT_EQ(t, AdType::RewardedVideo);
    ++failures;
  });
  sdk->displaySucceeds = false;
  adapter->Show(AdType::RewardedVideo, [this] { Tally("completed"); }, [this] { Tally("closed"); });
  Frames(1);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(Count("LoadRewardedAd r1"), 2);
}

TEST_F(Adapter, TwoLoadFailuresGiveTwoReloadsEach3000msAfterItsFailure) {
  sdk->loadSucceeds = false;
  Connect();  // both first loads have failed
  ASSERT_EQ(Count("LoadRewardedAd r1"), 1);
  // The timer runs off the frame loop; its reload waits for the next frame.
  timer->Advance(2.999);
  Frames(1);
  EXPECT_EQ(Count("LoadRewardedAd r1"), 1);
  // Together with the 2.999 above this makes the full 3 seconds. The timer only queues the reload
  // for the main thread, so the count is still 1 until a frame runs.
  timer->Advance(0.001);
  EXPECT_EQ(Count("LoadRewardedAd r1"), 1);
  EXPECT_FALSE(ctx.mainThread->empty());
  Frames(1);
  EXPECT_EQ(Count("LoadRewardedAd r1"), 2);
  EXPECT_EQ(Count("LoadInterstitial i1"), 2);
  Frames(1);  // the second load fails too
  // The new delay counts from the second failure, so it takes another full 3 seconds before the
  // third load.
  timer->Advance(2.999);
  Frames(1);
  EXPECT_EQ(Count("LoadRewardedAd r1"), 2);
  timer->Advance(0.001);
  Frames(1);
  EXPECT_EQ(Count("LoadRewardedAd r1"), 3);
}

TEST_F(Adapter, TheReloadRunsWhileTheGameIsFrozen) {
  sdk->loadSucceeds = false;
  Connect();
  // Game time stands still at scale 0, so a delay measured in it would never end and no ad would
  // be ready again.
  ctx.time.timeScale = 0;
  sdk->loadSucceeds = true;
  timer->Advance(3);
  Frames(2);
  EXPECT_TRUE(adapter->Loaded(AdType::RewardedVideo));
}

TEST_F(Adapter, AReplacedAdapterNeitherHearsTheSdkNorReloads) {
  sdk->loadSucceeds = false;
  Connect();
  // The reload timer is still pending here. When it fires it has to find the adapter gone and do
  // nothing, and the load made directly on the SDK afterwards must not reach the destroyed object
  // either.
  adapter.reset();
  timer->Advance(3);
  Frames(2);
  EXPECT_EQ(Count("LoadRewardedAd r1"), 1);
  sdk->loadSucceeds = true;
  sdk->LoadRewardedAd("r1");
  Frames(1);  // raised to no one
}

TEST_F(Adapter, TheHelperIsKeptAcrossSceneLoads) {
  CorvaneManager::Helper* h = CorvaneManager::helper();
  EXPECT_EQ(h->gameObject()->name, "[CorvaneManager]");
  scene().RegisterScene(0, [](Scene& s) { s.CreateObject("Street"); });
  scene().LoadSceneNow(0);
  Frames(1);
  // Comparing pointers shows that the same helper outlived the scene change; a new one under the
  // same name would not pass.
  EXPECT_EQ(CorvaneManager::helper(), h);
}

}  // namespace
}  // namespace busker
