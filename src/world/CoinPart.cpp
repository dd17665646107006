/*
 * Runs the burst, pause and flight as one coroutine, reading the cup and counter positions anew
 * each frame because either object may move or disappear meanwhile.
 */
#include "world/CoinPart.h"

#include "core/GameController.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/MathUtil.h"

namespace busker {

void CoinPart::Animate() { StartRoutine(Anim()); }

TimedRoutine CoinPart::Anim() {
  Transform& tr = transform();
  const glm::vec3 spawn = tr.position();
  float t = 0;
  while (t < 0.3f) {
    // Time is added before it is used, so the last step may carry the coin slightly past dist.
    t += Ctx().time.deltaTime;
    glm::vec3 from = gc ? gc->collectedCoinsPos : spawn;
    tr.SetPosition(from + dist * t / 0.3f);
    co_await WaitFrame{};
  }
  startPos = tr.position();
  co_await WaitSeconds{Ctx().random.Float(0.2f, 1.0f)};
  t = 0;
  while (t < 0.5f) {
    t += Ctx().time.deltaTime;
    glm::vec3 target = endPos ? endPos->transform.position() : startPos;
    // At t = 0.25 the factor is 0.5, halfway there.
    tr.SetPosition(Lerp(startPos, target, 2 * t));
    co_await WaitFrame{};
  }
  if (GameController* g = gc.get()) g->AddCoin(cost);
  Ctx().scene->Destroy(gameObject());
}

}  // namespace busker
