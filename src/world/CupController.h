#pragma once
#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;

// Marks the performer's cup. Taps on it are found by the game controller's
// tap ray through the cup's tag, so the cup itself does nothing on a tap.
class CupController : public Component {
 public:
  Weak<GameController> gc;
};

}  // namespace busker
