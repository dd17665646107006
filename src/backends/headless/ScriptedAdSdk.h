#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/AdMediationSdk.h"

namespace busker {

// The ad mediation SDK as a switchboard for tests and scripts. Loads end after
// loadDelay real seconds, well or badly as loadSucceeds says at that moment; a
// show displays or fails as displaySucceeds says; a shown ad closes by itself
// after showSeconds (or when CloseAd is called; a negative showSeconds waits
// for CloseAd), granting the reward first when rewardEarned. Events wait in a
// queue and are raised from Poll in the order they were caused. Every call is
// written to `calls` (the key only as "SetSdkKey") and every raised event to
// `raised`.
class ScriptedAdSdk : public AdMediationSdk {
 public:
  enum class Kind { Interstitial, Rewarded };

  void SetHasUserConsent(bool consent) override;
  void SetSdkKey(const std::string& key) override;
  void InitializeSdk(std::function<void(const Configuration&)> onDone) override;
  bool IsInitialized() const override { return initialized_; }

  void LoadInterstitial(const std::string& adUnitId) override { Load(Kind::Interstitial, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const override {
    return Ready(Kind::Interstitial, adUnitId);
  }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
  void LoadRewardedAd(const std::string& adUnitId) override { Load(Kind::Rewarded, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) const override {
    return Ready(Kind::Rewarded, adUnitId);
  }
  void ShowRewardedAd(const std::string& adUnitId) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void ShowMediationDebugger() override;
  void Poll(float realStep) override;

  // Ends the ad on screen now (its events come with the next Poll).
  void CloseAd(bool earned);
  // Makes an ad of that kind ready (for the unit last loaded) or takes it away.
  void SetReady(Kind kind, bool ready);
  bool showing() const { return showing_; }

  bool loadSucceeds = true;
  bool displaySucceeds = true;
  bool rewardEarned = true;
  double loadDelay = 0;
  double showSeconds = 0;
  int loadErrorCode = 204;
  int displayErrorCode = -23;
  Reward reward{"coins", 1};

  bool consent = false;
  bool bannerShown = false;
  std::string bannerUnit;
  int debuggerOpens = 0;
  std::vector<std::string> calls;
  std::vector<std::string> raised;
  const std::string& sdkKey() const { return key_; }

 private:
  struct Slot {
    std::string unit;
    bool loading = false;
    bool ready = false;
  };
  struct Due {
    double at;
    std::uint64_t order;
    std::function<void()> action;
  };
  Slot& slot(Kind k) { return k == Kind::Interstitial ? interstitial_ : rewarded_; }
  const Slot& slot(Kind k) const { return k == Kind::Interstitial ? interstitial_ : rewarded_; }
  void Load(Kind kind, const std::string& unit);
  bool Ready(Kind kind, const std::string& unit) const;
  void Show(Kind kind, const std::string& unit);
  void Finish(std::uint64_t view, bool earned);
  void At(double delay, std::function<void()> action);
  void Note(const std::string& event, const std::string& unit);

  std::string key_;
  bool initialized_ = false;
  Slot interstitial_, rewarded_;
  bool showing_ = false;
  Kind showingKind_ = Kind::Interstitial;
  std::string showingUnit_;
  std::uint64_t view_ = 0;  // tells a stale automatic close from the current view
  double now_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::vector<Due> queue_;
};

}  // namespace busker
