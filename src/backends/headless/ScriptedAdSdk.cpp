/*
 * Imitates an ad SDK with a simulated clock and a queue of timed actions. The public calls log
 * themselves, and those with a later outcome queue it through At; Poll moves the clock and runs
 * what is due, and only there are events raised. Each ad kind has one slot for its loading state,
 * while a single record tells which ad is on screen, so only one ad shows at a time.
 */
#include "backends/headless/ScriptedAdSdk.h"

#include <algorithm>

namespace busker {

void ScriptedAdSdk::Note(const std::string& event, const std::string& unit) {
  raised.push_back(unit.empty() ? event : event + " " + unit);
}

void ScriptedAdSdk::At(double delay, std::function<void()> action) {
  // A negative delay counts as 0. The running number keeps actions due at the same time in the
  // order they were queued.
  queue_.push_back({now_ + std::max(0.0, delay), nextOrder_++, std::move(action)});
}

void ScriptedAdSdk::SetHasUserConsent(bool c) {
  consent = c;
  calls.push_back(std::string("SetHasUserConsent ") + (c ? "true" : "false"));
}

void ScriptedAdSdk::SetSdkKey(const std::string& key) {
  key_ = key;
  calls.push_back("SetSdkKey");
}

void ScriptedAdSdk::InitializeSdk(std::function<void(const Configuration&)> onDone) {
  calls.push_back("InitializeSdk");
  At(0, [this, onDone = std::move(onDone)] {
    // When several initialisations are queued, the first to run raises the event and calls its
    // onDone; the others end here.
    if (initialized_) return;
    initialized_ = true;
    Configuration config{"US"};
    Note("SdkInitialized", "");
    sdkInitialized.Raise(config);
    if (onDone) onDone(config);
  });
}

void ScriptedAdSdk::Load(Kind kind, const std::string& unit) {
  calls.push_back((kind == Kind::Interstitial ? "LoadInterstitial " : "LoadRewardedAd ") + unit);
  Slot& s = slot(kind);
  // Loading the same unit again while it is loading or ready is logged but changes nothing.
  // Another unit takes the slot over.
  if (s.unit == unit && (s.loading || s.ready)) return;
  s = Slot{unit, true, false};
  At(loadDelay, [this, kind, unit] {
    Slot& s = slot(kind);
    // The slot may have gone to another unit, or SetReady may have ended the load, since this was
    // queued; such a load ends without an event.
    if (s.unit != unit || !s.loading) return;
    s.loading = false;
    bool inter = kind == Kind::Interstitial;
    if (loadSucceeds) {
      s.ready = true;
      Note(inter ? "InterstitialLoaded" : "RewardedAdLoaded", unit);
      (inter ? interstitialLoaded : rewardedAdLoaded).Raise(unit);
    } else {
      Note(inter ? "InterstitialLoadFailed" : "RewardedAdLoadFailed", unit);
      (inter ? interstitialLoadFailed : rewardedAdLoadFailed).Raise(unit, loadErrorCode);
    }
  });
}

bool ScriptedAdSdk::Ready(Kind kind, const std::string& unit) const {
  const Slot& s = slot(kind);
  return s.ready && s.unit == unit;
}

void ScriptedAdSdk::SetReady(Kind kind, bool ready) {
  Slot& s = slot(kind);
  s.ready = ready;
  s.loading = false;
}

void ScriptedAdSdk::ShowInterstitial(const std::string& unit, const std::string& placement) {
  calls.push_back("ShowInterstitial " + unit + (placement.empty() ? "" : " " + placement));
  Show(Kind::Interstitial, unit);
}

void ScriptedAdSdk::ShowRewardedAd(const std::string& unit) {
  calls.push_back("ShowRewardedAd " + unit);
  Show(Kind::Rewarded, unit);
}

void ScriptedAdSdk::Show(Kind kind, const std::string& unit) {
  if (showing_ || !Ready(kind, unit)) return;
  // The loaded ad is used up even when displaying fails, so another show needs a new load.
  slot(kind).ready = false;
  bool inter = kind == Kind::Interstitial;
  if (!displaySucceeds) {
    At(0, [this, inter, unit] {
      Note(inter ? "InterstitialDisplayFailed" : "RewardedAdDisplayFailed", unit);
      (inter ? interstitialDisplayFailed : rewardedAdDisplayFailed).Raise(unit, displayErrorCode);
    });
    return;
  }
  showing_ = true;
  showingKind_ = kind;
  showingUnit_ = unit;
  // The number ties the timed close to this showing. If CloseAd ends view 1 and view 2 starts, the
  // timer of view 1 finds another number in Finish and does nothing.
  std::uint64_t view = ++view_;
  At(0, [this, inter, unit] {
    Note(inter ? "InterstitialDisplayed" : "RewardedAdDisplayed", unit);
    (inter ? interstitialDisplayed : rewardedAdDisplayed).Raise(unit);
  });
  // Queued after the display event, so even with showSeconds at 0 the ad is displayed before it is
  // hidden.
  if (showSeconds >= 0) At(showSeconds, [this, view] { Finish(view, rewardEarned); });
}

void ScriptedAdSdk::CloseAd(bool earned) {
  if (!showing_) return;
  std::uint64_t view = view_;
  At(0, [this, view, earned] { Finish(view, earned); });
}

void ScriptedAdSdk::Finish(std::uint64_t view, bool earned) {
  if (!showing_ || view != view_) return;
  // Cleared before the events are raised, so a handler can show the next ad at once. That
  // overwrites showingUnit_, hence the copy of the unit.
  showing_ = false;
  std::string unit = showingUnit_;
  if (showingKind_ == Kind::Interstitial) {
    Note("InterstitialHidden", unit);
    interstitialHidden.Raise(unit);
    return;
  }
  if (earned) {
    Note("RewardedAdReceivedReward", unit);
    rewardedAdReceivedReward.Raise(unit, reward);
  }
  Note("RewardedAdHidden", unit);
  rewardedAdHidden.Raise(unit);
}

void ScriptedAdSdk::ShowBanner(const std::string& unit) {
  calls.push_back("ShowBanner " + unit);
  bannerShown = true;
  bannerUnit = unit;
}

void ScriptedAdSdk::HideBanner(const std::string& unit) {
  calls.push_back("HideBanner " + unit);
  // Hiding a unit other than the one last shown leaves the banner up.
  if (unit == bannerUnit) bannerShown = false;
}

void ScriptedAdSdk::ShowMediationDebugger() {
  calls.push_back("ShowMediationDebugger");
  ++debuggerOpens;
}

void ScriptedAdSdk::Poll(float realStep) {
  // A step of 0 or less does not move the clock, but actions already due still run.
  if (realStep > 0) now_ += realStep;
  // What the handlers cause here waits for the next Poll, as a real SDK's
  // callbacks never arrive inside one another.
  const std::uint64_t before = nextOrder_;
  while (true) {
    auto due = std::min_element(queue_.begin(), queue_.end(), [](const Due& a, const Due& b) {
      return a.at < b.at || (a.at == b.at && a.order < b.order);
    });
    // The small tolerance absorbs rounding in the summed steps. Actions numbered from before
    // onwards were queued during this Poll and wait.
    if (due == queue_.end() || due->at > now_ + 1e-9 || due->order >= before) return;
    // Moved out and erased before it runs, because the action may add to queue_ and so invalidate
    // the iterator.
    auto action = std::move(due->action);
    queue_.erase(due);
    action();
  }
}

}  // namespace busker
