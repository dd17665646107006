#pragma once
#include "platform/Component.h"

namespace busker {

// A sample of the ad layer's use for whoever builds on it; the game never
// refers to it. Init installs an adapter with the SDK key from the settings
// and sample unit ids of its own; the others show or hide through the facade
// and log what the callbacks report.
class CorvaneAdsDemo : public Component {
 public:
  static constexpr const char* kSampleInterstitialUnit = "0a1b2c3d4e5f6071";
  static constexpr const char* kSampleRewardedUnit = "8192a3b4c5d6e7f8";

  void Init();
  void ShowRewardedAd();
  void ShowInterstitialAd();
  void ShowBannerAd();
  void HideBannerAd();
};

}  // namespace busker
