/*
 * Runs the sample component against a scripted ad SDK. Init installs its adapter, a few frames let
 * it connect and load, then each ad is shown and closed and the log is searched for the callbacks'
 * messages.
 */
#include "ads/CorvaneAdsDemo.h"

#include <gtest/gtest.h>

#include "ads/Ads.h"
#include "ads/MediationAdapter.h"
#include "backends/headless/ScriptedAdSdk.h"
#include "support/EngineFixture.h"

namespace busker {
namespace {

// The sample installs its own adapter and reports through the log.
TEST(CorvaneAdsDemoSample, InstallsItsOwnUnitsAndLogsWhatTheCallbacksSay) {
  Context ctx;
  ContextScope scope(ctx);
  ctx.log.SetQuiet(true);
  Engine engine(ctx);
  auto a = std::make_unique<ScriptedAdSdk>();
  ScriptedAdSdk* sdk = a.get();
  ctx.services.ads = std::move(a);
  sdk->showSeconds = -1;
  ctx.app.settings.adSdkKey = std::string(86, 'd');
  auto* demo = ctx.scene->CreateObject("Demo")->AddComponent<CorvaneAdsDemo>();
  demo->Init();
  // The facade hands out the general interface; the cast proves which adapter was installed and
  // gives access to its unit ids.
  auto* adapter = dynamic_cast<MediationAdapter*>(Ads::mediation().get());
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(adapter->rewardedUnitId(), CorvaneAdsDemo::kSampleRewardedUnit);
  EXPECT_EQ(adapter->interstitialUnitId(), CorvaneAdsDemo::kSampleInterstitialUnit);
  EXPECT_EQ(sdk->sdkKey(), std::string(86, 'd'));
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  demo->ShowRewardedAd();
  sdk->CloseAd(true);
  // The close is reported to the callbacks during a frame, so one has to run before the next show.
  engine.Frame(1.0f / 60);
  demo->ShowInterstitialAd();
  sdk->CloseAd(false);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ctx.log.Contains("Rewarded Ad: Success"));
  EXPECT_TRUE(ctx.log.Contains("Rewarded Ad: Closed"));
  EXPECT_TRUE(ctx.log.Contains("Interstitial Ad: Success"));
}

}  // namespace
}  // namespace busker
