/*
 * Drives the booster through its stages: 0 is idle, 1 follows the first ad and 2 the second.
 * StartBooster moves the stage on and adds time, one countdown routine uses it up and returns the
 * stage to 0, and UpdateBooster redraws the panel from the record after each change.
 */
#include "events/Booster.h"

#include "core/Economy.h"
#include "core/GameController.h"
#include "core/SceneHelpers.h"
#include "platform/Label.h"

namespace busker {

using scene::Show;

void Booster::UpdateBooster() {
  GameController* g = gc.get();
  if (!g) return;
  Label* caption = g->BoosterText.get();
  if (g->sv.boosterInt == 1) {
    if (caption) caption->text = "add 15 min";
  } else if (g->sv.boosterInt == 0) {
    Show(g->BoosterPanel, true);
    Show(g->TimerPanel, false);
    if (caption) caption->text = "add 5 min";
  } else {
    Show(g->BoosterPanel, false);
  }
  if (Label* t = g->TimerText.get()) t->text = GameController::GetTimeString(g->sv.boosterTime);
}

void Booster::BoosterButton() {
  GameController* g = gc.get();
  if (!g || (g->sv.boosterInt != 0 && g->sv.boosterInt != 1)) return;
  g->AskRewardedAd(GameController::EventAd::Booster);
}

void Booster::StartBooster() {
  GameController* g = gc.get();
  if (!g) return;
  if (g->sv.boosterInt == 0) {
    g->sv.boosterInt = 1;
    g->sv.boosterTime = kFirstSeconds;
    BeginCountdown();
    return;
  }
  g->sv.boosterInt = 2;
  // With 120 seconds left this gives 1020. The countdown already running picks up the new total on
  // its next pass.
  g->sv.boosterTime = Economy::SatAdd(g->sv.boosterTime, kExtraSeconds);
  UpdateBooster();
  g->SavePrefs();
  BeginCountdown();
}

void Booster::BeginCountdown() {
  if (!countdown_.running()) countdown_ = StartRoutine(StartBoosterCoroutine());
}

TimedRoutine Booster::StartBoosterCoroutine() {
  if (GameController* g = gc.get()) Show(g->TimerPanel, true);
  UpdateBooster();
  for (;;) {
    GameController* g = gc.get();
    if (!g) co_return;
    if (g->sv.boosterTime <= 0) {
      Show(g->TimerPanel, false);
      g->sv.boosterTime = 0;
      // The stage must be 0 before UpdateBooster runs, or the offer would not return to its first
      // form.
      g->sv.boosterInt = 0;
      g->SavePrefs();
      UpdateBooster();
      co_return;
    }
    // Taken off before the wait, so 300 shows as 299 at once; each of the 300 steps still waits a
    // second, giving the full five minutes.
    g->sv.boosterTime -= 1;
    UpdateBooster();
    g->SavePrefs();
    co_await WaitSeconds{1};
  }
}

}  // namespace busker
