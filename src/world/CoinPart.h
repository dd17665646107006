#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;
class GameObject;

// A collected coin: it bursts out of the cup along `dist` for 0.3 s, hangs
// 0.2..1 s, flies 0.5 s to the money counter (following it if it moves), pays
// `cost` into the wallet and removes itself. `cost` is set right after
// Animate; the routine reads it only at the end.
class CoinPart : public Component {
 public:
  glm::vec3 startPos{0};
  Weak<GameObject> endPos;
  glm::vec3 dist{0};
  Weak<GameController> gc;
  std::int32_t cost = 0;

  void Animate();

 private:
  TimedRoutine Anim();
};

}  // namespace busker
