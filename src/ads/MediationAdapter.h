#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/Ads.h"
#include "platform/Connection.h"
#include "platform/Signal.h"
#include "platform/TimedRoutine.h"

namespace busker {

class AdMediationSdk;

// The one mediation: drives the ad mediation SDK of the services. Its
// constructor starts connecting (on CorvaneManager's helper, in the frame
// loop: it waits in steps of 3 s of real time until the internet is there,
// then gives the SDK consent and key and asks it to initialise). Once the SDK
// is up it keeps one interstitial and one rewarded ad loaded: the next ad of
// a kind is asked for right after a show ends or fails to display, and 3000 ms
// after a failed load, by a timer outside the frame loop that hands the reload
// back to the main thread before the SDK is touched.
//
// Each show that goes through stores its callbacks until the next one
// replaces them. Interstitial: the completed callback runs when it is closed.
// Rewarded: completed when the reward is granted, closed when it is closed.
// A failed display calls neither; it is told on adDisplayFailed instead, so
// whoever froze the game for the ad can let it go on.
class MediationAdapter : public Ads::IAdsMediation {
 public:
  class AdUnit {
   public:
    AdUnit(AdType adType, std::string adId) : Type(adType), Id(std::move(adId)) {}
    AdType Type;
    std::string Id;
  };

  MediationAdapter(std::string devKey, bool hasUserConsent, const std::vector<AdUnit>& adUnits);
  ~MediationAdapter() override;

  void Show(AdType adType) override;
  void Show(AdType adType, Ads::Callback onCompleted) override;
  void Show(AdType adType, Ads::Callback onCompleted, Ads::Callback onClosed) override;
  void HideBanner() override;
  void ShowDebug() override;
  bool Loaded(AdType adType) override;

  // The SDK could not put a shown ad on screen.
  Signal<AdType> adDisplayFailed;

  static constexpr int kReloadDelayMs = 3000;

  const std::optional<std::string>& interstitialUnitId() const { return _interstitialUnitId; }
  const std::optional<std::string>& rewardedUnitId() const { return _rewardedUnitId; }
  const std::optional<std::string>& bannerUnitId() const { return _bannerUnitId; }

 private:
  static TimedRoutine Coroutine_Connect(MediationAdapter* self, std::weak_ptr<char> alive);
  void Connect(AdMediationSdk& sdk);
  void OnSdkInitialized();
  void LoadInterstitial();
  void LoadRewarded();
  void ReloadLater(AdType adType);
  static void Call(const Ads::Callback& c) {
    if (c) c();
  }

  std::string _devKey;
  std::optional<std::string> _interstitialUnitId;
  std::optional<std::string> _rewardedUnitId;
  std::optional<std::string> _bannerUnitId;
  bool _hasUserConsent = false;
  Ads::Callback _onAdCompleted;
  Ads::Callback _onAdClosed;

  bool subscribed_ = false;
  std::vector<Connection> connections_;
  // Gone with the adapter: what waits on a timer or a routine checks it first.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace busker
