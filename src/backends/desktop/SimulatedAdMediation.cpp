/*
 * Plays the part of an ad SDK with a clock, one slot per kind of ad and a single view for the ad
 * on screen. Requests and button presses only record what is wanted; Poll advances the clock and
 * carries it out, raising the events. Within a Poll the order is initialization, display failures,
 * the ad on screen, then load answers. Loads are not answered before initialization is done.
 */
#include "backends/desktop/SimulatedAdMediation.h"

#include <cmath>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"

namespace busker {

namespace {

// A finger-sized control: 48 dp on the 540×960 reference, 1.5 px per dp.
constexpr float kFinger = 72;

GameObject* Box(Scene& s, const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                glm::vec4 colour) {
  GameObject* g = s.CreateObject(name, parent);
  RectTransform& r = g->MakeRect();
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  auto* img = g->AddComponent<Image>();
  img->color = colour;
  return g;
}

Label* Words(Scene& s, const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
             float fontSize, const std::string& text, bool bold = false) {
  GameObject* g = s.CreateObject(name, parent);
  RectTransform& r = g->MakeRect();
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  auto* l = g->AddComponent<Label>();
  l->text = text;
  l->fontSize = fontSize;
  l->bold = bold;
  return l;
}

std::string CountdownText(SimulatedAdMediation::Kind kind, float left) {
  // Rounds up, so 4.2 seconds left reads 5 and 0 appears only once the time is over.
  const int s = static_cast<int>(std::ceil(std::max(0.0f, left)));
  return (kind == SimulatedAdMediation::Kind::Rewarded ? "Reward in " : "Close in ") + std::to_string(s);
}

}  // namespace

// An unknown word returns false and leaves out as it was.
bool SimulatedAdMediation::ParseMode(const std::string& w, Mode& out) {
  if (w == "ready") out = Mode::Ready;
  else if (w == "none") out = Mode::None;
  else if (w == "fail-load") out = Mode::FailLoad;
  else if (w == "fail-show") out = Mode::FailShow;
  else return false;
  return true;
}

const char* SimulatedAdMediation::ModeName(Mode m) {
  switch (m) {
    case Mode::Ready: return "ready";
    case Mode::None: return "none";
    case Mode::FailLoad: return "fail-load";
    case Mode::FailShow: return "fail-show";
  }
  return "ready";
}

void SimulatedAdMediation::SetMode(Mode m) {
  mode_ = m;
  // With no ads to be had, the ones held are taken away too; loads waiting
  // for an answer get one after the usual delay.
  for (Slot* s : {&interstitial_, &rewarded_}) {
    // A held ad turns back into a waiting load, which AnswerLoads leaves unanswered while the mode
    // is None. Leaving None restarts the delay: at clock 10 with loadSeconds 1.5, the answer is
    // due at 11.5.
    if (m == Mode::None && s->ready) {
      s->ready = false;
      s->loading = true;
    }
    if (s->loading) s->answerAt = now_ + loadSeconds;
  }
}

// Only notes the request; the next Poll raises sdkInitialized and then calls onDone. A second call
// before that Poll replaces the first callback.
void SimulatedAdMediation::InitializeSdk(std::function<void(const Configuration&)> onDone) {
  initPending_ = true;
  onInit_ = std::move(onDone);
}

void SimulatedAdMediation::Load(Kind kind, const std::string& unit) {
  Slot& s = slot(kind);
  // Repeating a load that is waiting or already held changes nothing and raises no further event.
  // A different unit takes over the slot, and the earlier unit's load or ad is dropped.
  if (s.unit == unit && (s.loading || s.ready)) return;
  s = Slot{unit, true, false, now_ + loadSeconds};
}

bool SimulatedAdMediation::Ready(Kind kind, const std::string& unit) const {
  const Slot& s = slot(kind);
  return initialized_ && s.ready && s.unit == unit;
}

void SimulatedAdMediation::ShowInterstitial(const std::string& unit, const std::string&) {
  Show(Kind::Interstitial, unit);
}

void SimulatedAdMediation::ShowRewardedAd(const std::string& unit) { Show(Kind::Rewarded, unit); }

void SimulatedAdMediation::Show(Kind kind, const std::string& unit) {
  // A show while another ad is up, or without a ready ad for this unit, is ignored without an
  // event.
  if (view_.active || !Ready(kind, unit)) return;
  slot(kind).ready = false;  // an ad is used up by showing it
  if (mode_ == Mode::FailShow) {
    // Queued for the next Poll, so the caller does not get the failure event from inside its own
    // show call. The unit is captured by value because the caller's string may be gone by then.
    failures_.push_back([this, kind, unit] {
      if (kind == Kind::Interstitial)
        interstitialDisplayFailed.Raise(unit, kDisplayError);
      else
        rewardedAdDisplayFailed.Raise(unit, kDisplayError);
    });
    return;
  }
  // The overlay is not built here but in the next Poll, which also raises the displayed event.
  view_ = View{};
  view_.active = true;
  view_.kind = kind;
  view_.unit = unit;
  view_.left = adSeconds;
}

void SimulatedAdMediation::ShowMediationDebugger() {
  LogInfo(std::string("Simulated ad mediation: ") + ModeName(mode_) + ", interstitial " +
          (interstitial_.ready ? "ready" : "not ready") + ", rewarded " + (rewarded_.ready ? "ready" : "not ready"));
}

void SimulatedAdMediation::PressClose() {
  // Only a flag: Poll hides the ad later, so the overlay is not destroyed from within its own
  // button's handler.
  if (closable()) view_.closing = true;
}

void SimulatedAdMediation::PressSkip() {
  // Once the countdown has ended the reward is granted, and a skip no longer has any effect.
  if (view_.active && view_.displayed && view_.kind == Kind::Rewarded && !view_.counted) view_.closing = true;
}

void SimulatedAdMediation::BuildOverlay() {
  Scene& s = *Ctx().scene;
  GameObject* root = s.CreateObject("TestAd");
  root->AddComponent<Canvas>()->sortOrder = 1000;  // over everything the game draws
  // Keeps the overlay alive through a scene change while the ad is running.
  s.DontDestroyOnLoad(root);
  const bool rewarded = view_.kind == Kind::Rewarded;
  // The backdrop takes every press that misses the ad's own buttons, so the
  // frozen game under it cannot be played.
  GameObject* back = Box(s, "TestAdBackdrop", root, {0, 0}, {4000, 4000}, {0.07f, 0.08f, 0.12f, 0.97f});
  back->AddComponent<Button>()->AddListener([this] {
    if (!view_.active) return;
    if (view_.kind == Kind::Interstitial)
      interstitialClicked.Raise(view_.unit);
    else
      rewardedAdClicked.Raise(view_.unit);
  });
  Words(s, "TestAdLabel", root, {0, 330}, {480, 60}, 44, "TEST AD", true);
  Words(s, "TestAdKind", root, {0, 280}, {480, 40}, 24, rewarded ? "Rewarded video" : "Interstitial");
  GameObject* card = Box(s, "TestAdCard", root, {0, 40}, {420, 300},
                         rewarded ? glm::vec4(0.16f, 0.45f, 0.85f, 1) : glm::vec4(0.85f, 0.45f, 0.16f, 1));
  Words(s, "Text", card, {0, 40}, {400, 40}, 22, "Simulated ad mediation");
  Words(s, "Text2", card, {0, -10}, {400, 40}, 18, "No ad network was asked.");
  view_.countdown = Words(s, "TestAdCountdown", root, {0, -170}, {480, 50}, 30, CountdownText(view_.kind, view_.left));
  GameObject* close = Box(s, "TestAdClose", root, {170, 400}, {150, kFinger}, {0.9f, 0.9f, 0.92f, 1});
  close->AddComponent<Button>()->AddListener([this] { PressClose(); });
  Words(s, "Text", close, {0, 0}, {150, kFinger}, 24, "Close", true)->color = {0.1f, 0.1f, 0.12f, 1};
  // Hidden until Poll sees the countdown end.
  close->SetActive(false);
  view_.closeButton = close;
  if (rewarded) {
    GameObject* skip = Box(s, "TestAdSkip", root, {0, -260}, {260, kFinger}, {0.25f, 0.25f, 0.3f, 1});
    skip->AddComponent<Button>()->AddListener([this] { PressSkip(); });
    Words(s, "Text", skip, {0, 0}, {260, kFinger}, 20, "Skip (no reward)");
    view_.skipButton = skip;
  }
  view_.overlay = root;
}

void SimulatedAdMediation::Hide() {
  // The view is copied and reset before the event is raised, so a handler sees no ad showing and
  // may start another; resetting afterwards would wipe that new one.
  View ended = view_;
  view_ = View{};
  if (GameObject* g = ended.overlay.get()) Ctx().scene->Destroy(g);
  if (ended.kind == Kind::Interstitial)
    interstitialHidden.Raise(ended.unit);
  else
    rewardedAdHidden.Raise(ended.unit);
}

void SimulatedAdMediation::Poll(float realStep) {
  if (realStep > 0) now_ += realStep;
  if (initPending_) {
    initPending_ = false;
    initialized_ = true;
    Configuration config{"US"};
    sdkInitialized.Raise(config);
    // The callback is moved out first, so it runs once and may itself call InitializeSdk again.
    if (auto done = std::move(onInit_)) done(config);
  }
  // Taking the list first means a failure queued by one of these handlers waits for the next Poll
  // instead of growing the vector being walked.
  auto failures = std::move(failures_);
  failures_.clear();
  for (auto& f : failures) f();

  if (view_.active) {
    if (!view_.displayed) {
      view_.displayed = true;
      BuildOverlay();
      if (view_.kind == Kind::Interstitial)
        interstitialDisplayed.Raise(view_.unit);
      else
        rewardedAdDisplayed.Raise(view_.unit);
    } else if (view_.closing || !view_.overlay) {
      // Closed by the player, or its overlay went with the scene it was in.
      Hide();
    } else if (!view_.counted) {
      // The Poll that displays the ad takes nothing off the countdown. With adSeconds 5 and steps
      // of 0.5, the tenth Poll after it ends the countdown.
      view_.left -= realStep;
      if (Label* l = view_.countdown.get()) l->text = CountdownText(view_.kind, view_.left);
      if (view_.left <= 0) {
        // Set before the reward event, so the reward is raised once per ad and a handler already
        // finds the ad closable.
        view_.counted = true;
        if (GameObject* c = view_.closeButton.get()) c->SetActive(true);
        if (GameObject* k = view_.skipButton.get()) k->SetActive(false);
        if (Label* l = view_.countdown.get())
          l->text = view_.kind == Kind::Rewarded ? "Reward granted" : "";
        if (view_.kind == Kind::Rewarded) rewardedAdReceivedReward.Raise(view_.unit, Reward{"coins", 1});
      }
    }
  }
  AnswerLoads();
}

void SimulatedAdMediation::AnswerLoads() {
  if (!initialized_) return;
  for (Kind kind : {Kind::Interstitial, Kind::Rewarded}) {
    Slot& s = slot(kind);
    // The small tolerance keeps rounding in the summed clock from delaying an answer by a Poll. In
    // mode None the load stays waiting.
    if (!s.loading || now_ + 1e-9 < s.answerAt || mode_ == Mode::None) continue;
    // Cleared before the event, so a handler that retries a failed load is not turned away by Load
    // as already waiting.
    s.loading = false;
    const bool inter = kind == Kind::Interstitial;
    if (mode_ == Mode::FailLoad) {
      (inter ? interstitialLoadFailed : rewardedAdLoadFailed).Raise(s.unit, kNoFillError);
    } else {
      // Set before the event, so a handler can show the ad straight away.
      s.ready = true;
      (inter ? interstitialLoaded : rewardedAdLoaded).Raise(s.unit);
    }
  }
}

}  // namespace busker
