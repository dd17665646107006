/*
 * Raises the energy on a press and drains it each frame, painting the result on the button and the
 * world bar. IndicatorTap changes only the number and the tutorial state; the next Update shows
 * the change and lets Check compare it with the previous frame. The performer learns of a crossing
 * only through his eject flag.
 */
#include "world/Indicator.h"

#include <algorithm>

#include "core/GameController.h"
#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Image.h"
#include "platform/MathUtil.h"
#include "platform/SpriteRenderer.h"
#include "world/PlayerController.h"

namespace busker {

namespace {
glm::vec4 Rgb(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Mixes low to mid over 0..0.5 and mid to high over 0.5..1: energy 0.75 gives an even mix of mid
// and high.
glm::vec4 TwoStep(float energy, glm::vec4 low, glm::vec4 mid, glm::vec4 high) {
  if (energy < 0.5f) return Lerp(low, mid, energy * 2);
  return Lerp(mid, high, (energy - 0.5f) * 2);
}
}  // namespace

glm::vec4 Indicator::BarColor(float e) {
  return TwoStep(e, Rgb(255, 50, 50), Rgb(255, 200, 59), Rgb(59, 255, 62));
}

glm::vec4 Indicator::BarBackColor(float e) {
  return TwoStep(e, Rgb(125, 21, 21), Rgb(166, 131, 43), Rgb(10, 111, 11));
}

void Indicator::IndicatorTap() {
  // From 0 a press adds 0.1, from 0.5 it adds 0.06 and from 1 only 0.02.
  indicatorFloat =
      std::clamp(indicatorFloat + Lerp(1.0f, 0.2f, indicatorFloat) * 0.1f, 0.0f, kMax);
  PlayerController* p = pc.get();
  GameController* gc = p ? p->gc.get() : nullptr;
  if (gc && indicatorFloat >= 0.5f && !gc->sv.indTutorial) {
    // The first time the bar is half full the energy lesson is over.
    if (gc->Finger4) gc->Finger4->SetActive(false);
    if (gc->EnergyTutorialText) gc->EnergyTutorialText->SetActive(false);
    // Set before SavePrefs so that the save includes it; it also keeps this branch from running
    // again.
    gc->sv.indTutorial = true;
    gc->SavePrefs();  // the lesson must not come back after a quit before the next coin
    gc->StartQuestionAndSpecialCoroutines();
  }
  if (Animator* a = animator.get()) a->Play("PanelClick", 0, 0);
  if (gc && gc->sv.vibro)
    if (auto* h = Ctx().services.haptics.get()) h->LightImpulse();
}

void Indicator::Update() {
  // Under auto-tap the energy, the bars and lastIndicatorFloat all stand still, and Check is not
  // called from here.
  if (autoTap) return;
  if (Image* img = IndicatorImage.get()) img->fillAmount = Clamp01(indicatorFloat);
  // The clamp ends the drain at exactly 0, which the equality tests in Check and in the
  // performer's routine rely on.
  indicatorFloat = std::clamp(indicatorFloat - kDecay * Ctx().time.deltaTime, 0.0f, kMax);
  PlayerController* p = pc.get();
  if (GameController* gc = p ? p->gc.get() : nullptr) {
    // At energy 0.5 the bar sits at -0.66, half of its travel.
    if (GameObject* bar = gc->HP_Bar_Progress.get())
      bar->transform.localPosition = {Lerp(kBarEmpty, 0.0f, indicatorFloat), 0, 0};
    if (SpriteRenderer* r = gc->HP_Bar_ProgressImage.get()) r->color = BarColor(indicatorFloat);
    if (SpriteRenderer* r = gc->HP_Bar_ProgressBGImage.get())
      r->color = BarBackColor(indicatorFloat);
  }
  Check();
  // Must follow Check, which would otherwise compare the energy with itself and never see a
  // crossing.
  lastIndicatorFloat = indicatorFloat;
}

void Indicator::Check() {
  bool wakes = lastIndicatorFloat == 0 && indicatorFloat > 0;
  bool runsDry = lastIndicatorFloat > 0 && indicatorFloat == 0;
  if (wakes || runsDry)
    if (PlayerController* p = pc.get()) p->eject = true;
}

}  // namespace busker
