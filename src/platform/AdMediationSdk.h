#pragma once
#include <functional>
#include <string>

#include "platform/Signal.h"

namespace busker {

// The ad mediation SDK the ad layer drives: consent and key before
// initialisation, then one interstitial and one rewarded ad loaded and shown by
// ad unit id, a banner shown and hidden, and the mediation debugger. Results
// come only as events, raised on the main thread from Poll (which the engine
// calls once per frame with the real step, so ads load while the game's time
// scale is 0). Every event carries the ad unit id; failures carry the SDK's
// error code. A full rewarded view raises displayed, then received reward
// when the user has earned it, then hidden; an interstitial raises displayed
// then hidden. An ad that was shown or failed to display is used up: it must
// be loaded again before it is ready.
class AdMediationSdk {
 public:
  struct Configuration {
    std::string countryCode;
  };
  struct Reward {
    std::string label;
    int amount = 0;
  };

  virtual ~AdMediationSdk() = default;

  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  // Raises sdkInitialized once the SDK is ready, then calls onDone if given.
  virtual void InitializeSdk(std::function<void(const Configuration&)> onDone = {}) = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "") = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void ShowMediationDebugger() = 0;

  // Delivers the events that became due. realStep: real seconds since the last call.
  virtual void Poll(float realStep) = 0;

  Signal<const Configuration&> sdkInitialized;

  Signal<const std::string&> interstitialLoaded;
  Signal<const std::string&, int> interstitialLoadFailed;
  Signal<const std::string&> interstitialDisplayed;
  Signal<const std::string&, int> interstitialDisplayFailed;
  Signal<const std::string&> interstitialClicked;
  Signal<const std::string&> interstitialHidden;

  Signal<const std::string&> rewardedAdLoaded;
  Signal<const std::string&, int> rewardedAdLoadFailed;
  Signal<const std::string&> rewardedAdDisplayed;
  Signal<const std::string&, int> rewardedAdDisplayFailed;
  Signal<const std::string&> rewardedAdClicked;
  Signal<const std::string&> rewardedAdHidden;
  Signal<const std::string&, const Reward&> rewardedAdReceivedReward;
};

}  // namespace busker
