#include "core/GameController.h"
#include "core/SceneHelpers.h"
#include "platform/Context.h"
#include "world/Citizen.h"
#include "world/Finger.h"
#include "world/WayController.h"

// The routines of the tutorial. The counter `sv.tutorial` moves on inside
// the operations the player triggers (cup tap, purchase, coin income, tab
// press); these routines only place and show the pointers, each after its
// own short delay in game time.

namespace busker {

using scene::Show;

namespace {
constexpr std::size_t kTutorialWay = 2;  // the third way carries the tutorial citizens

void Follow(const Weak<GameObject>& finger, GameObject* target) {
  if (!target) return;
  if (GameObject* f = finger.get())
    if (auto* c = f->GetComponent<busker::Finger>()) c->Citizen = target;
}
GameObject* Walker(Transform* t) { return t ? t->gameObject() : nullptr; }
}  // namespace

TimedRoutine GameController::Tutorial() {
  Context& ctx = Ctx();
  Finger = Resources::Instantiate(*ctx.scene, ctx.resources.Load("Finger"));
  if (kTutorialWay < ways.size())
    if (WayController* way = ways[kTutorialWay].get()) Follow(Finger, Walker(way->CreateHuman()));
  co_await WaitFrame{};
}

TimedRoutine GameController::Tutorial2() {
  co_await WaitSeconds{0.3f};
  Follow(Finger, CupTransform.get());
  Show(Finger, true);
}

TimedRoutine GameController::Tutorial3() {
  co_await WaitSeconds{1};
  Show(Finger2, true);
}

void GameController::Tutorail4() {
  if (tutorialCitizenWalking != 0 ||
      (sv.tutorial != TutorialStep::TapFirstCitizen && sv.tutorial != TutorialStep::TapSecondCitizen))
    return;
  if (kTutorialWay >= ways.size()) return;
  WayController* way = ways[kTutorialWay].get();
  if (!way) return;
  Follow(Finger, Walker(way->CreateHuman()));
  Show(Finger, true);
}

TimedRoutine GameController::Tutorial5() {
  co_await WaitSeconds{1};
  Show(Finger2, true);
}

TimedRoutine GameController::LevelUpFingerCoroutine() {
  levelUpFingerCoroutineEject = false;
  float elapsed = 0;
  while (!levelUpFingerCoroutineEject && elapsed < 20) {
    elapsed += Ctx().time.deltaTime;
    co_await WaitFrame{};
  }
  Show(scene::Child(LevelUp.get(), 2), true);
  while (!levelUpFingerCoroutineEject) co_await WaitFrame{};
  Show(scene::Child(LevelUp.get(), 2), false);
}

}  // namespace busker
