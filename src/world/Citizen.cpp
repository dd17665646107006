#include "world/Citizen.h"

#include "core/GameController.h"
#include "platform/GameObject.h"

namespace busker {

void Citizen::Look() {
  if (!look) return;
  GameController* gc = GameController::Main();
  if (!gc) return;
  if (isSuper) {
    gc->superWaiting = true;
    return;
  }
  // The tutorial's tap steps (not saved here).
  if (gc->sv.tutorial <= 3) {
    if (GameObject* f = gc->Finger.get()) f->SetActive(false);
    gc->sv.tutorial += 1;
  }
}

}  // namespace busker
