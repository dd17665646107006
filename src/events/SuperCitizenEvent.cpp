/*
 * Arms a flag on the controller once a tutorial step, a pause and a ready ad have come in that
 * order, and settles the answer to the offer. SuperYes only asks for the ad; SuperGetReward
 * records the acceptance and SuperNo the refusal, both through superWaiting and superDecision.
 */
#include "events/SuperCitizenEvent.h"

#include "core/GameController.h"
#include "core/SceneHelpers.h"

namespace busker {

using scene::Show;

void SuperCitizenEvent::BeginArming() {
  if (!routine_.running()) routine_ = StartRoutine(SuperCitizenCoroutine());
}

TimedRoutine SuperCitizenEvent::SuperCitizenCoroutine() {
  // A missing controller counts as not there yet, so the routine goes on waiting instead of
  // ending.
  co_await WaitUntil{[this] {
    GameController* g = gc.get();
    return g && g->sv.tutorial >= TutorialStep::Energy;
  }};
  co_await WaitSeconds{kPause};
  co_await WaitUntil{[this] {
    GameController* g = gc.get();
    return g && g->RewardedAdReady();
  }};
  if (GameController* g = gc.get()) g->superCitizen = true;
}

void SuperCitizenEvent::SuperCitizen() { BeginArming(); }

void SuperCitizenEvent::SuperYes() {
  if (GameController* g = gc.get()) g->AskRewardedAd(GameController::EventAd::Super);
}

void SuperCitizenEvent::SuperGetReward() {
  GameController* g = gc.get();
  // Only a citizen who waits for the answer can be paid for; a late reward
  // after he was refused changes nothing.
  if (!g || !g->superWaiting) return;
  // Cleared at once, so a repeated reward stops at the check above.
  g->superWaiting = false;
  g->superDecision = true;
  Show(g->SuperPanel, false);
}

void SuperCitizenEvent::SuperNo() {
  GameController* g = gc.get();
  if (!g) return;
  g->superWaiting = false;
  g->superDecision = false;
  Show(g->SuperPanel, false);
}

}  // namespace busker
