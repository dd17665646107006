#pragma once
#include "platform/Component.h"
#include "platform/Weak.h"
#include "world/PlayerPose.h"

namespace busker {

class GameController;

// The performer in front of his cup. His current pose decides what each coin
// of a watching citizen is worth.
class PlayerController : public Component {
 public:
  Weak<GameController> gc;
  PlayerPose currentPose = PlayerPose::stay;
  bool newPose = false;
  bool eject = false;
};

}  // namespace busker
