#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;
class GameObject;

// A passer-by. The game controller's tap handling reads `isSuper` and `look`
// and calls Look() on the citizen its tap ray hits first.
class Citizen : public Component {
 public:
  bool look = true;      // may still stop and watch; cleared for good when he stops
  bool isSuper = false;  // the super citizen
  Weak<GameObject> finger;  // the super citizen's tutorial pointer, if any
  std::int32_t citizenNum = 1;

  // A tap: stops him to watch (a super citizen waits for the player's decision).
  void Look();
};

}  // namespace busker
