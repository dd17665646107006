/*
 * Eases a shown number towards the wallet frame by frame: LateUpdate notices a change, restarts or
 * skips the count, writes the label and drives the swell.
 */
#include "content/CoinCounter.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/MathUtil.h"

namespace busker {

void CoinCounter::Start() {
  if (GameController* g = gc.get()) value_ = from_ = target_ = g->sv.coins;
  if (Label* l = shown.get()) l->text = GameController::ReturnNum(target_);
}

void CoinCounter::LateUpdate() {
  GameController* g = gc.get();
  Label* l = shown.get();
  if (!g || !l) return;
  const float dt = Ctx().time.unscaledDeltaTime;
  const std::int32_t wallet = g->sv.coins;
  if (wallet != target_) {
    if (wallet < target_ || wallet < value_) {
      // Also mid-count: showing 130 on the way to 160, a spend of 20 jumps to 140.
      value_ = wallet;  // spent: no counting down
      counting_ = kCountTime;
    } else {
      // Counts from the number on screen, so coins arriving mid-count do not make it jump.
      from_ = value_;
      counting_ = 0;
      pulsing_ = 0;
    }
    target_ = wallet;
  }
  if (counting_ < kCountTime) {
    counting_ = std::min(kCountTime, counting_ + dt);
    const double f = SmoothStep(0.0f, 1.0f, counting_ / kCountTime);
    value_ = from_ + (target_ - from_) * f;
  } else {
    value_ = target_;
  }
  const std::string text = GameController::ReturnNum(static_cast<std::int32_t>(std::floor(value_)));
  if (l->text != text) l->text = text;
  // Skips to the end rather than stopping, so the pass below still puts the scale back to 1.
  if (pulsing_ >= 0 && Ctx().comfort.reduceMotion) pulsing_ = kPulseTime;
  if (pulsing_ >= 0) {
    pulsing_ += dt;
    const float u = std::min(1.0f, pulsing_ / kPulseTime);
    const float k = 1 + (kPulseScale - 1) * std::sin(3.14159265f * u);
    for (const Weak<GameObject>& w : pulse)
      if (GameObject* p = w.get()) p->transform.localScale = {k, k, 1};
    if (u >= 1) pulsing_ = -1;
  }
}

}  // namespace busker
