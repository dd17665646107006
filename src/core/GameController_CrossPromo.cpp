#include "core/GameController.h"
#include "crosspromo/CorvaneMore.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace busker {

namespace {

// The visible panel is the first child of the cross-promotion object's first child.
GameObject* VisiblePanel(GameObject* crossPromo) {
  if (!crossPromo || crossPromo->childCount() < 1) return nullptr;
  GameObject* holder = crossPromo->GetChild(0);
  return holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
}

}  // namespace

// The first Play prepares everything (location, ad, video, an impression once
// it plays) while the panel is still hidden; after that each showing asks for
// a fresh advertisement.
TimedRoutine GameController::CrossPromoCoroutine() {
  auto more = [this]() -> CorvaneMore* {
    GameObject* o = CrossPromo.get();
    return o ? o->GetComponent<CorvaneMore>() : nullptr;
  };
  if (CorvaneMore* m = more()) m->Play();
  co_await WaitSeconds{90};
  while (true) {
    if (CorvaneMore* m = more()) m->Hide();
    if (GameObject* p = VisiblePanel(CrossPromo.get())) p->SetActive(true);
    co_await WaitSeconds{0.567f};
    if (CorvaneMore* m = more()) m->Play();
    co_await WaitSeconds{15};
    if (GameObject* p = VisiblePanel(CrossPromo.get()))
      if (Animator* a = p->GetComponent<Animator>()) a->Play("PanelClose");
    co_await WaitSeconds{0.133f};
    if (CorvaneMore* m = more()) m->Hide();
    if (GameObject* p = VisiblePanel(CrossPromo.get())) p->SetActive(false);
    co_await WaitSeconds{90};
  }
}

}  // namespace busker
