#include "world/WayController.h"

#include "core/GameController.h"

namespace busker {

void WayController::Start() {
  gc = GameController::Main();
  citizens.clear();
}

}  // namespace busker
