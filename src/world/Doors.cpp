/*
 * Drives both leaves from one clock, animFloat, which the trigger starts or rewinds and Update
 * turns into a mirrored offset.
 */
#include "world/Doors.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/MathUtil.h"

namespace busker {

void Doors::Awake() {
  door1 = gameObject()->GetChild(0);
  door2 = gameObject()->GetChild(1);
}

void Doors::OnTriggerEnter(Collider*) {
  animBool = true;
  // At 1.0 the clock returns to 0.2, the start of the hold; at 1.9 it returns to 1.8, where the
  // leaves stand fully open.
  if (animFloat > kSlide) animFloat = animFloat < kCloseAt ? kSlide : kCloseAt;
}

void Doors::Update() {
  if (!animBool) return;
  animFloat += Ctx().time.deltaTime;
  float x;
  if (animFloat < kSlide) {
    x = Lerp(0, kOpen, animFloat / kSlide);
  } else if (animFloat < kCloseAt) {
    x = kOpen;
  } else if (animFloat < kClosedAt) {
    x = Lerp(kOpen, 0, (animFloat - kCloseAt) / kSlide);
  } else {
    x = 0;
    animBool = false;
    animFloat = 0;
  }
  if (GameObject* d = door1.get()) d->transform.localPosition = {x, 0, 0};
  if (GameObject* d = door2.get()) d->transform.localPosition = {-x, 0, 0};
}

}  // namespace busker
