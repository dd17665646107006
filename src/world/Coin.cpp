#include "world/Coin.h"

#include "core/GameController.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/MathUtil.h"
#include "platform/Rigidbody.h"

namespace busker {

float Coin::HalfSmoothTo(float x, float y, float t) {
  return Lerp(x, y, SmoothStep(-1, 1, 0.5f * t + 0.5f));
}

float Coin::HalfSmoothFrom(float x, float y, float t) {
  return Lerp(x, y, SmoothStep(0, 2, 0.5f * t));
}

void Coin::Animate(glm::vec3 startPos, glm::vec3 endPos, std::int32_t c, GameController* g) {
  StartRoutine(Anim(startPos, endPos));
  cost = c;
  gc = g;
}

TimedRoutine Coin::Anim(glm::vec3 start, glm::vec3 end) {
  Context& ctx = Ctx();
  // Spread over the cup's opening, a little above the given point. One draw
  // per statement: a call's arguments are evaluated in whatever order the
  // compiler likes (GCC and clang differ), and a seed must throw the same coin
  // on every build.
  const float acrossX = ctx.random.Float(-0.2f, 0.2f);
  const float acrossZ = ctx.random.Float(-0.2f, 0.2f);
  end += glm::vec3(acrossX, 0.2f, acrossZ);
  const float d = glm::distance(start, end);
  float t = 0;
  glm::vec3 spin;
  for (int axis = 0; axis < 3; ++axis) spin[axis] = ctx.random.Float(360, 1080);
  Transform& tr = transform();
  while (t < 1) {
    t += Ctx().time.deltaTime * 12 / d;
    glm::vec3 pos = Lerp(start, end, t);
    float h = 0;
    if (d > 3) h = t < 0.5f ? HalfSmoothTo(0, 1, 2 * t) : HalfSmoothFrom(1, 0, 2 * (t - 0.5f));
    tr.SetPosition(pos + glm::vec3(0, h, 0));
    glm::vec3 a = spin * t;
    tr.localRotation = EulerDegrees(a.x, a.y, a.z);
    co_await WaitFrame{};
  }
  if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->isKinematic = false;
  landed_ = true;
  if (GameController* g = gc.get()) g->CoinPlus(cost);
}

}  // namespace busker
