#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;

// A coin thrown from a citizen's hand into the cup: it flies at 12 units a
// second along an arc (straight when the throw is 3 units or shorter),
// spinning, then drops under physics and credits the cup once, in the frame
// after it arrives. `cost` is stored right after the flight starts; the flight
// reads it only on landing.
class Coin : public Component {
 public:
  std::int32_t cost = 0;
  Weak<GameController> gc;

  void Animate(glm::vec3 startPos, glm::vec3 endPos, std::int32_t cost, GameController* gc);

  static float HalfSmoothTo(float x, float y, float t);
  static float HalfSmoothFrom(float x, float y, float t);

  bool landed() const { return landed_; }

 private:
  TimedRoutine Anim(glm::vec3 startPos, glm::vec3 endPos);
  bool landed_ = false;
};

}  // namespace busker
