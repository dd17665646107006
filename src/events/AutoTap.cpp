/*
 * Runs the timed auto-tap and the buttons that lead to it. The Yes button only asks for an ad;
 * GetRewardAutoTap sets the time and, through BeginRun, starts AutoTapCoroutine. The seconds in
 * sv.autoTapTime are the shared state: the routine counts them down and a new reward raises them
 * while it runs. What the routine locks and shows at its start, it releases and hides once the
 * time reaches zero.
 */
#include "events/AutoTap.h"

#include "core/GameController.h"
#include "core/SceneHelpers.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/SpriteRenderer.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"

namespace busker {

using scene::Show;

namespace {
// Scales 0-255 channels to 0-1 with full opacity; 59 becomes about 0.23.
glm::vec4 Rgb(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

Indicator* IndicatorOf(GameController* g) {
  PlayerController* p = g ? g->pc.get() : nullptr;
  return p ? p->indicator.get() : nullptr;
}

// The energy button sits on the object of the indicator's main animator.
void SetIndicatorButton(Indicator* ind, bool interactable) {
  Animator* a = ind ? ind->animator.get() : nullptr;
  if (Button* b = a ? a->gameObject()->GetComponent<Button>() : nullptr) b->interactable = interactable;
}
}  // namespace

void AutoTap::AutoTapButton() {
  if (GameController* g = gc.get()) Show(g->AutoTapPanel, true);
}

void AutoTap::AutoTapYesButton() {
  if (GameController* g = gc.get()) g->AskRewardedAd(GameController::EventAd::AutoTap);
}

void AutoTap::AutoTapNoButton() {
  if (GameController* g = gc.get()) Show(g->AutoTapPanel, false);
}

void AutoTap::GetRewardAutoTap() {
  GameController* g = gc.get();
  if (!g) return;
  // Set, not added: a reward with 40 seconds left gives 90, not 130.
  g->sv.autoTapTime = kRunSeconds;
  if (run_.running()) {
    // The running routine rewrites the label once a second, so the refilled time is shown here at
    // once.
    if (Label* t = g->AutoTapTimerText.get()) t->text = GameController::GetTimeString(g->sv.autoTapTime);
    return;
  }
  BeginRun();
}

void AutoTap::BeginRun() {
  // A second reward during a run only refills the time: two runs would fight
  // over the indicator and the first to end would unlock it early.
  if (!run_.running()) run_ = StartRoutine(AutoTapCoroutine());
}

TimedRoutine AutoTap::AutoTapCoroutine() {
  GameController* g = gc.get();
  if (!g) co_return;
  Show(g->AutoTapPanel, false);
  Show(g->AutoTapButtonPanel, false);
  Indicator* ind = IndicatorOf(g);
  if (ind) ind->autoTap = true;
  if (GameObject* bar = g->HP_Bar_Progress.get()) bar->transform.localPosition = {0, 0, 0};
  if (SpriteRenderer* r = g->HP_Bar_ProgressImage.get()) r->color = Rgb(59, 255, 62);
  if (SpriteRenderer* r = g->HP_Bar_ProgressBGImage.get()) r->color = Rgb(10, 111, 11);
  if (ind) {
    if (Image* img = ind->IndicatorImage.get()) img->fillAmount = 1;
    ind->indicatorFloat = 1;
    if (Animator* a = ind->animator.get()) a->Play("PanelClickLoop", 0, 0);
    if (Animator* c = ind->circleAnimator.get()) {
      c->gameObject()->SetActive(true);
      c->Play("CircleClickLoop", 0, 0);
    }
  }
  if (PlayerController* p = g->pc.get()) p->eject = true;
  // Locked for the whole run; the last line of the routine unlocks it again.
  SetIndicatorButton(ind, false);
  if (Label* t = g->AutoTapTimerText.get()) t->gameObject()->SetActive(true);

  for (;;) {
    // Looked up again on each pass, because the controller may be gone after the one-second wait.
    g = gc.get();
    if (!g) co_return;
    if (g->sv.autoTapTime <= 0) break;
    if (Label* t = g->AutoTapTimerText.get()) t->text = GameController::GetTimeString(g->sv.autoTapTime);
    co_await WaitSeconds{1};
    // A second is taken off only after it has passed. From 90 the label shows 90 down to 1, and at
    // 0 the loop ends before writing.
    if ((g = gc.get())) g->sv.autoTapTime -= 1;
  }

  if (Label* t = g->AutoTapTimerText.get()) t->gameObject()->SetActive(false);
  // The indicator found before the loop may no longer exist after the waits, so it is fetched
  // afresh.
  ind = IndicatorOf(g);
  if (ind)
    if (Animator* c = ind->circleAnimator.get()) c->gameObject()->SetActive(false);
  Show(g->AutoTapButtonPanel, true);
  if (ind) {
    if (Animator* a = ind->animator.get()) a->Play("PanelClick", 0, 0);
    ind->autoTap = false;
  }
  SetIndicatorButton(ind, true);
}

}  // namespace busker
