#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/AdMediationSdk.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;
class Label;

// The ad mediation SDK of the desktop game, simulated: no network is asked.
// Loads answer after loadSeconds of real time; a show puts a full-screen test
// ad over the game (a label saying it is a test ad, a countdown of adSeconds
// of real time, then a close button). A rewarded ad grants its reward when
// the countdown ends, before it is closed; during the countdown it can be
// skipped, which pays nothing. Events are raised from Poll, on the main
// thread, in the order a real SDK sends them: displayed; then, for a
// rewarded ad watched to the end, received reward; hidden when closed.
//
// The mode says how the ad network answers: Ready (ads load and show),
// None (no answer: nothing ever loads), FailLoad (every load fails), FailShow
// (ads load but fail to display). Switching modes answers the loads waiting.
class SimulatedAdMediation : public AdMediationSdk {
 public:
  enum class Mode { Ready, None, FailLoad, FailShow };
  enum class Kind { Interstitial, Rewarded };

  static constexpr int kNoFillError = 204;
  static constexpr int kDisplayError = -23;

  void SetHasUserConsent(bool consent) override { consent_ = consent; }
  void SetSdkKey(const std::string& key) override { key_ = key; }
  void InitializeSdk(std::function<void(const Configuration&)> onDone) override;
  bool IsInitialized() const override { return initialized_; }

  void LoadInterstitial(const std::string& adUnitId) override { Load(Kind::Interstitial, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const override {
    return Ready(Kind::Interstitial, adUnitId);
  }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
  void LoadRewardedAd(const std::string& adUnitId) override { Load(Kind::Rewarded, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) const override { return Ready(Kind::Rewarded, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId) override;
  void ShowBanner(const std::string&) override {}
  void HideBanner(const std::string&) override {}
  void ShowMediationDebugger() override;
  void Poll(float realStep) override;

  void SetMode(Mode m);
  Mode mode() const { return mode_; }
  static bool ParseMode(const std::string& word, Mode& out);
  static const char* ModeName(Mode m);

  // What the player can do with the ad on screen (the buttons do the same).
  void PressClose();  // after the countdown
  void PressSkip();   // a rewarded ad during its countdown: closes, no reward
  bool showing() const { return view_.active; }
  bool closable() const { return view_.active && view_.counted; }
  Kind showingKind() const { return view_.kind; }
  float secondsLeft() const { return view_.active ? view_.left : 0; }
  bool hasSdkKey() const { return !key_.empty(); }

  float loadSeconds = 1.5f;
  float adSeconds = 5.0f;

 private:
  struct Slot {
    std::string unit;
    bool loading = false;
    bool ready = false;
    double answerAt = 0;
  };
  struct View {
    bool active = false;
    bool displayed = false;
    bool counted = false;  // the countdown has ended
    bool closing = false;
    Kind kind = Kind::Interstitial;
    std::string unit;
    float left = 0;
    Weak<GameObject> overlay;
    Weak<Label> countdown;
    Weak<GameObject> closeButton, skipButton;
  };
  Slot& slot(Kind k) { return k == Kind::Interstitial ? interstitial_ : rewarded_; }
  const Slot& slot(Kind k) const { return k == Kind::Interstitial ? interstitial_ : rewarded_; }
  void Load(Kind kind, const std::string& unit);
  bool Ready(Kind kind, const std::string& unit) const;
  void Show(Kind kind, const std::string& unit);
  void AnswerLoads();
  void BuildOverlay();
  void Hide();

  Mode mode_ = Mode::Ready;
  bool consent_ = false;
  std::string key_;
  bool initialized_ = false;
  bool initPending_ = false;
  std::function<void(const Configuration&)> onInit_;
  Slot interstitial_, rewarded_;
  View view_;
  std::vector<std::function<void()>> failures_;  // display failures, told on the next Poll
  double now_ = 0;
};

}  // namespace busker
