/*
 * Runs an endless cycle that shows an offer button, waits for its window to end and, if it was
 * tapped, opens a dialog leading to a rewarded ad. SpecialCoroutine waits on SpecialWindow, which
 * ends by its own timer or when SpecialButton stops it, and specialEject tells the two apart.
 * adOfferOpened marks an offer that can still be paid: it is set as the dialog opens and cleared
 * by payment, by closing or by the next button.
 */
#include "events/SpecialOffer.h"

#include <algorithm>
#include <limits>

#include "core/GameController.h"
#include "core/SceneHelpers.h"
#include "platform/Context.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"

namespace busker {

using scene::Child;
using scene::Show;

namespace {
GameObject* DialogOf(const Weak<GameObject>& panel) {
  GameObject* p = panel.get();
  return p ? p->parent() : nullptr;
}
std::vector<std::int32_t> ShuffledKinds() {
  std::vector<std::int32_t> kinds{0, 1, 2, 3};
  GameController::Shuffle(kinds);
  return kinds;
}
}  // namespace

void SpecialOffer::BeginOffers() {
  // A second loop would work on the same flags and window handle as the first.
  if (!routine_.running()) routine_ = StartRoutine(SpecialCoroutine());
}

TimedRoutine SpecialOffer::SpecialCoroutine() {
  auto dialogUp = [this] {
    GameController* g = gc.get();
    return g && g->DialogUp();
  };
  auto noAd = [this] {
    GameController* g = gc.get();
    return g && !g->RewardedAdReady();
  };
  adOfferType = 0;
  adOfferTypes = ShuffledKinds();
  for (;;) {
    co_await WaitWhile{dialogUp};
    co_await WaitSeconds{kPause};
    // A dialog may have opened during the pause, so this is tested again before the button shows.
    co_await WaitWhile{dialogUp};
    co_await WaitWhile{noAd};

    GameController* g = gc.get();
    if (!g) co_return;
    if (Image* ring = g->SpecialProgress.get()) ring->fillAmount = 1;
    // Cleared before the window starts, so an earlier tap cannot open this offer.
    specialEject = false;
    Show(g->SpecialPanel, true);
    adOfferOpened = false;
    ShowKind(adOfferTypes[static_cast<std::size_t>(adOfferType)]);
    scene::PlayState(g->SpecialPanel.get(), "PanelPulse");

    window_ = StartRoutine(SpecialWindow());
    co_await window_;

    // Looked up afresh, since the controller may have gone while the window ran.
    if (!(g = gc.get())) co_return;
    if (specialEject) {
      adOfferOpened = true;
      // At level 3 this is 50 * 3 + 50 = 200. The 64-bit product is capped before it is narrowed.
      adOfferCost = static_cast<std::int32_t>(
          std::min<std::int64_t>(50LL * g->sv.level + 50, std::numeric_limits<std::int32_t>::max()));
      if (GameObject* amount = Child(g->AdOffer.get(), 0))
        if (auto* l = amount->GetComponent<Label>()) l->text = GameController::ReturnNum(adOfferCost);
      Show(DialogOf(g->AdOffer), true);
      Show(g->AdOffer, true);
      scene::PlayState(g->AdOffer.get(), "PanelOpen");
    }
    g->StartRoutine(g->ClosePanelAnim(g->SpecialPanel));

    adOfferType = adOfferType < 3 ? adOfferType + 1 : 0;
    if (adOfferType == 0) adOfferTypes = ShuffledKinds();
  }
}

// The button's ring empties over ten seconds of game time; a tap stops it.
TimedRoutine SpecialOffer::SpecialWindow() {
  float t = 0;
  while (t < kWindow) {
    t += Ctx().time.deltaTime;
    if (GameController* g = gc.get())
      if (Image* ring = g->SpecialProgress.get()) ring->fillAmount = std::max(0.0f, 1 - t / kWindow);
    co_await WaitFrame{};
  }
}

void SpecialOffer::ShowKind(std::int32_t kind) {
  GameController* g = gc.get();
  if (!g) return;
  // Kind 2 shows child 3 of the button panel but child 2 of the pictures, as the panel's child 0
  // is not one of the four.
  for (int i = 1; i <= 4; ++i) Show(Child(g->SpecialPanel.get(), i), i == kind + 1);
  GameObject* pictures = Child(g->AdOffer.get(), 2);
  for (int i = 0; i < 4; ++i) Show(Child(pictures, i), i == kind);
}

void SpecialOffer::SpecialButton() {
  // Set before the window stops, so the flag is in place when SpecialCoroutine resumes and reads
  // it.
  specialEject = true;
  StopRoutine(window_);
}

void SpecialOffer::AdOfferBtton() {
  if (GameController* g = gc.get()) g->AskRewardedAd(GameController::EventAd::AdOffer);
}

void SpecialOffer::GetRewardAdOffer() {
  GameController* g = gc.get();
  // Paid once per offer, however many times the reward is reported.
  if (!g || !adOfferOpened) return;
  adOfferOpened = false;
  g->sv.coins = static_cast<std::int32_t>(std::min<std::int64_t>(
      static_cast<std::int64_t>(g->sv.coins) + adOfferCost, std::numeric_limits<std::int32_t>::max()));
  if (PlayerController* p = g->pc.get())
    if (Indicator* ind = p->indicator.get()) ind->indicatorFloat = Indicator::kMax;
  if (Label* l = g->CoinText.get()) l->text = GameController::ReturnNum(g->sv.coins);
  g->SavePrefs();
  g->UpdateButtons();
  Show(DialogOf(g->AdOffer), false);
}

void SpecialOffer::CloseAdOffer() {
  // A reward reported after this finds no open offer and pays nothing.
  adOfferOpened = false;
  if (GameController* g = gc.get()) Show(DialogOf(g->AdOffer), false);
}

}  // namespace busker
