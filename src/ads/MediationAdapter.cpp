/*
 * Connects the ad facade to the SDK: waits for a network, initialises the SDK, then keeps an
 * interstitial and a rewarded ad requested. SDK events drive that cycle: hiding an ad or failing
 * to display it requests the next at once, while a failed load is tried again after
 * kReloadDelayMs. Show stores its callbacks in one pair of members shared by both ad types, and
 * the event handlers call them later. Delayed work carries a weak copy of alive_ to tell whether
 * the adapter still exists.
 */
#include "ads/MediationAdapter.h"

#include <stdexcept>

#include "ads/CorvaneManager.h"
#include "platform/AdMediationSdk.h"
#include "platform/BackgroundTimer.h"
#include "platform/Context.h"
#include "platform/Network.h"

namespace busker {

namespace {
AdMediationSdk* Sdk() { return Ctx().services.ads.get(); }
// No network service counts as reachable; otherwise the connect routine would wait forever on such
// a platform.
bool Reachable() {
  Network* n = Ctx().services.network.get();
  return !n || n->IsReachable();
}
std::string UnitOf(const std::optional<std::string>& id) { return id.value_or(std::string()); }

// Without a timer service the delay runs as a routine on the helper, in real
// time, so a reload still comes while the game is frozen.
TimedRoutine DelayOnHelper(float seconds, std::function<void()> then) {
  co_await WaitRealSeconds{seconds};
  then();
}
}  // namespace

MediationAdapter::MediationAdapter(std::string devKey, bool hasUserConsent, const std::vector<AdUnit>& adUnits)
    : _devKey(std::move(devKey)), _hasUserConsent(hasUserConsent) {
  // If a type is listed twice, the last id wins.
  for (const AdUnit& unit : adUnits) {
    switch (unit.Type) {
      case AdType::Banner: _bannerUnitId = unit.Id; break;
      case AdType::Interstitial: _interstitialUnitId = unit.Id; break;
      case AdType::RewardedVideo: _rewardedUnitId = unit.Id; break;
      default: break;
    }
  }
  CorvaneManager::helper()->StartRoutine(Coroutine_Connect(this, alive_));
}

MediationAdapter::~MediationAdapter() = default;

TimedRoutine MediationAdapter::Coroutine_Connect(MediationAdapter* self, std::weak_ptr<char> alive) {
  while (!Reachable()) {
    co_await WaitRealSeconds{3};
    // The routine runs on the helper and can outlive the adapter, so after each wait this is
    // tested before self is used again.
    if (alive.expired()) co_return;
  }
  if (AdMediationSdk* sdk = Sdk()) self->Connect(*sdk);
}

void MediationAdapter::Connect(AdMediationSdk& sdk) {
  // Subscribed before InitializeSdk, so the event is caught even if the SDK raises it during that
  // call; consent and key are likewise set first.
  connections_.push_back(sdk.sdkInitialized.Add([this](const AdMediationSdk::Configuration&) { OnSdkInitialized(); }));
  sdk.SetHasUserConsent(_hasUserConsent);
  sdk.SetSdkKey(_devKey);
  sdk.InitializeSdk();
}

void MediationAdapter::OnSdkInitialized() {
  // A repeated initialised event would otherwise add every handler again and run each show's
  // callbacks twice.
  if (subscribed_) return;
  subscribed_ = true;
  AdMediationSdk* sdk = Sdk();
  if (!sdk) return;
  // The connections are members: every handler goes with the adapter.
  connections_.push_back(sdk->interstitialLoaded.Add([](const std::string&) {}));
  connections_.push_back(sdk->interstitialLoadFailed.Add([this](const std::string&, int) { ReloadLater(AdType::Interstitial); }));
  connections_.push_back(sdk->interstitialDisplayFailed.Add([this](const std::string&, int) {
    LoadInterstitial();
    adDisplayFailed.Raise(AdType::Interstitial);
  }));
  // An interstitial has no reward event, so being hidden is what completes it; _onAdClosed is not
  // called here.
  connections_.push_back(sdk->interstitialHidden.Add([this](const std::string&) {
    Call(_onAdCompleted);
    LoadInterstitial();
  }));
  connections_.push_back(sdk->rewardedAdLoaded.Add([](const std::string&) {}));
  connections_.push_back(sdk->rewardedAdLoadFailed.Add([this](const std::string&, int) { ReloadLater(AdType::RewardedVideo); }));
  connections_.push_back(sdk->rewardedAdDisplayFailed.Add([this](const std::string&, int) {
    LoadRewarded();
    adDisplayFailed.Raise(AdType::RewardedVideo);
  }));
  connections_.push_back(sdk->rewardedAdDisplayed.Add([](const std::string&) {}));
  connections_.push_back(sdk->rewardedAdClicked.Add([](const std::string&) {}));
  connections_.push_back(sdk->rewardedAdHidden.Add([this](const std::string&) {
    Call(_onAdClosed);
    LoadRewarded();
  }));
  // Reward and hiding arrive as separate events: this one pays, the hidden handler reports the
  // close.
  connections_.push_back(sdk->rewardedAdReceivedReward.Add(
      [this](const std::string&, const AdMediationSdk::Reward&) { Call(_onAdCompleted); }));
  // Requested only once the handlers are in place, so a load that fails at once still gets its
  // retry.
  LoadRewarded();
  LoadInterstitial();
}

void MediationAdapter::LoadInterstitial() {
  if (AdMediationSdk* sdk = Sdk()) sdk->LoadInterstitial(UnitOf(_interstitialUnitId));
}

void MediationAdapter::LoadRewarded() {
  if (AdMediationSdk* sdk = Sdk()) sdk->LoadRewardedAd(UnitOf(_rewardedUnitId));
}

void MediationAdapter::ReloadLater(AdType adType) {
  // Tested when the load runs, not when it is scheduled, because the adapter may go during the
  // delay.
  std::weak_ptr<char> alive = alive_;
  auto load = [this, alive, adType] {
    if (alive.expired()) return;
    if (adType == AdType::Interstitial)
      LoadInterstitial();
    else
      LoadRewarded();
  };
  if (BackgroundTimer* timer = Ctx().services.timer.get()) {
    // Fires on the timer's thread: all it may do is hand the load over.
    std::weak_ptr<MainThreadQueue> queue = Ctx().mainThread;
    timer->After(kReloadDelayMs, [queue, load] {
      if (auto q = queue.lock()) q->Post(load);
    });
    return;
  }
  CorvaneManager::helper()->StartRoutine(DelayOnHelper(kReloadDelayMs / 1000.0f, load));
}

bool MediationAdapter::Loaded(AdType adType) {
  AdMediationSdk* sdk = Sdk();
  switch (adType) {
    case AdType::Banner: return true;
    case AdType::Interstitial: return sdk && sdk->IsInterstitialReady(UnitOf(_interstitialUnitId));
    case AdType::RewardedVideo: return sdk && sdk->IsRewardedAdReady(UnitOf(_rewardedUnitId));
  }
  // Reached only by a value outside the enum: a cast 3 throws "Wrong argument type: 3!". The Show
  // overloads throw it too, as they call Loaded first.
  throw std::invalid_argument("Wrong argument type: " + std::to_string(static_cast<std::int32_t>(adType)) + "!");
}

void MediationAdapter::Show(AdType adType) {
  if (!Loaded(adType)) return;
  AdMediationSdk* sdk = Sdk();
  // Still needed after Loaded, which reports a banner ready even without an SDK.
  if (!sdk) return;
  switch (adType) {
    case AdType::Banner: sdk->ShowBanner(UnitOf(_bannerUnitId)); break;
    case AdType::Interstitial: sdk->ShowInterstitial(UnitOf(_interstitialUnitId), ""); break;
    case AdType::RewardedVideo: sdk->ShowRewardedAd(UnitOf(_rewardedUnitId)); break;
  }
}

void MediationAdapter::Show(AdType adType, Ads::Callback onCompleted) {
  if (!Loaded(adType)) return;
  _onAdCompleted = std::move(onCompleted);
  Show(adType);
}

void MediationAdapter::Show(AdType adType, Ads::Callback onCompleted, Ads::Callback onClosed) {
  // Checked before the callbacks are stored, so a refused show leaves those of an earlier show in
  // place.
  if (!Loaded(adType)) return;
  _onAdCompleted = std::move(onCompleted);
  _onAdClosed = std::move(onClosed);
  Show(adType);
}

void MediationAdapter::HideBanner() {
  if (AdMediationSdk* sdk = Sdk()) sdk->HideBanner(UnitOf(_bannerUnitId));
}

void MediationAdapter::ShowDebug() {
  if (AdMediationSdk* sdk = Sdk()) sdk->ShowMediationDebugger();
}

}  // namespace busker
