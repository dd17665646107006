#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class Citizen;
class GameController;

// One walking way of the street. Its start operation runs on creation and
// again when the tutorial lets citizens come on their own; a repeated start
// begins a fresh list of its citizens.
class WayController : public Component {
 public:
  Weak<GameController> gc;
  std::vector<Weak<Citizen>> citizens;
  int lineNum = 0;
  float waitTime = 0;

  void Start() override;
};

}  // namespace busker
