/*
 * Exercises the ad layer by hand; Init has to come first unless a mediation is already installed,
 * since the other methods do nothing without one.
 */
#include "ads/CorvaneAdsDemo.h"

#include <memory>
#include <string>

#include "ads/Ads.h"
#include "ads/MediationAdapter.h"
#include "platform/Context.h"
#include "platform/Log.h"

namespace busker {

void CorvaneAdsDemo::Init() {
  const std::string& key = Ctx().app.settings.adSdkKey;
  std::vector<MediationAdapter::AdUnit> units{{AdType::Interstitial, kSampleInterstitialUnit},
                                              {AdType::RewardedVideo, kSampleRewardedUnit}};
  // Replaces a mediation already installed, where AdController::Init would keep it.
  Ads::Init(std::make_shared<MediationAdapter>(key, true, units));
}

void CorvaneAdsDemo::ShowRewardedAd() {
  Ads::Show(
      AdType::RewardedVideo, [] { LogInfo("Rewarded Ad: Success"); }, [] { LogInfo("Rewarded Ad: Closed"); });
}

void CorvaneAdsDemo::ShowInterstitialAd() {
  // Through the adapter this logs when the interstitial is hidden, not when it appears.
  Ads::Show(AdType::Interstitial, [] { LogInfo("Interstitial Ad: Success"); });
}

void CorvaneAdsDemo::ShowBannerAd() { Ads::Show(AdType::Banner); }

void CorvaneAdsDemo::HideBannerAd() { Ads::HideBanner(); }

}  // namespace busker
