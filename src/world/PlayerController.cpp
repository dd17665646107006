/*
 * Chooses what the performer does and blends his animator from one pose to the next. Anim picks a
 * pose for each phase and starts ChangeAnim, which swaps the prop and runs the fade while Anim
 * waits out the phase. The two animator slots take turns: "state" at 0 shows pose1 and at 1 shows
 * pose2, and the member `state` remembers which one is in view.
 */
#include "world/PlayerController.h"

#include <array>
#include <string>

#include "core/GameController.h"
#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "world/Emoji.h"
#include "world/Indicator.h"

namespace busker {

namespace {
// One row of the pose table: body slot value (plus 0 or 1 when `pick`), the
// prop shown and the dog's slot value.
struct PoseRow {
  int slot;
  bool pick;
  // Pointer to the member that holds the prop; null for a pose without one.
  Weak<GameObject> PlayerController::*item;
  int dog;
};

// Poses with `pick` own two neighbouring slot values: sit gives 2 or 3, guitar 10 or 11. A value
// outside the enum falls back to the first standing pose.
PoseRow RowOf(PlayerPose p) {
  using PC = PlayerController;
  switch (p) {
    case PlayerPose::stay: return {0, true, nullptr, 2};
    case PlayerPose::sit: return {2, true, nullptr, 2};
    case PlayerPose::sleep: return {4, true, nullptr, 1};
    case PlayerPose::drink: return {6, true, &PC::ItemCup, 2};
    case PlayerPose::sport: return {9, false, &PC::ItemSport, 0};
    case PlayerPose::guitar: return {10, true, &PC::ItemGuitar, 0};
    case PlayerPose::dance: return {13, false, nullptr, 0};
    case PlayerPose::gymnastics: return {14, false, nullptr, 0};
    case PlayerPose::juggle: return {15, false, &PC::ItemJuggle, 0};
    case PlayerPose::meditation: return {16, false, nullptr, 0};
    case PlayerPose::parkour: return {17, false, nullptr, 0};
    case PlayerPose::sing: return {18, false, &PC::ItemMicrophone, 0};
    case PlayerPose::soccer: return {19, false, &PC::ItemBall, 0};
    case PlayerPose::violin: return {20, false, &PC::ItemViolin, 0};
    case PlayerPose::mime: return {21, true, nullptr, 0};
  }
  return {0, false, nullptr, 2};
}
}  // namespace

void PlayerController::ReplayCurrentState(Animator* a) {
  if (!a) return;
  for (int layer = 0; layer < 4; ++layer) {
    std::string s = a->currentState(layer);
    if (!s.empty()) a->Play(s, layer, 0);
  }
}

void PlayerController::Start() {
  if (!gc) gc = GameController::Main();
  if (!animator) animator = gameObject()->GetComponent<Animator>();
  if (Emoji* e = emoji.get()) e->isTramp = true;
  mainAnim = StartRoutine(Anim());
}

// True guarantees that gc and DogAnimator are both set, so callers may use them unchecked.
bool PlayerController::DogShown() const {
  GameController* g = gc.get();
  return g && g->Dog && g->Dog->activeInHierarchy() && g->DogAnimator;
}

TimedRoutine PlayerController::Anim() {
  static constexpr std::array<PlayerPose, 4> kRest{PlayerPose::drink, PlayerPose::sit,
                                                   PlayerPose::stay, PlayerPose::sleep};
  for (;;) {
    GameController* g = gc.get();
    if (!g) co_return;
    // Without an indicator the energy counts as 0, so he rests.
    float energy = indicator ? indicator->indicatorFloat : 0.0f;
    // Fixed for the whole phase; a later change of energy takes effect only when eject ends the
    // phase.
    bool rest = energy == 0 || g->actionList.empty();
    g->peopleCreatingFast = !rest;
    if (Emoji* e = emoji.get()) e->Open(rest ? EmojiType::trampSleep : EmojiType::trampAction);
    PlayerPose pose;
    if (rest) {
      pose = kRest[Ctx().random.Int(0, 3)];
    } else {
      auto n = static_cast<std::int32_t>(g->actionList.size());
      // actionNum keeps growing, so it is wrapped here: with 3 skills, 5 gives 2, and -1 becomes
      // 2. The list cannot be empty in this branch, so n is at least 1.
      std::int32_t i = g->actionNum % n;
      if (i < 0) i += n;
      pose = g->actionList[i];
    }
    currentChangeAnim = StartRoutine(ChangeAnim(pose));

    for (float t = 0; !eject && t < kPhase;) {
      t += Ctx().time.deltaTime;
      co_await WaitFrame{};
    }
    // Must be cleared before the next pass: a rest phase loops without a wait of its own, so a
    // flag left set would skip the timed wait every time and never yield.
    eject = false;
    // Fetched again because the controller may have gone during the wait.
    g = gc.get();
    if (!g) co_return;
    // A new pose takes precedence over the usual step, so the next performance is the first in the
    // list.
    if (newPose) {
      g->actionNum = 0;
      newPose = false;
    } else if (!rest) {
      g->actionNum += 1;
    }
    // A rest phase chooses again in the same frame; a performance waits one.
    if (!rest) co_await WaitFrame{};
  }
}

TimedRoutine PlayerController::ChangeAnim(PlayerPose pose) {
  // Relies on this body starting inside StartRoutine, before Anim stores the new handle;
  // currentChangeAnim then still means the previous fade.
  if (coroutineRunning) StopRoutine(currentChangeAnim);
  coroutineRunning = true;

  PoseRow row = RowOf(pose);
  UpdateItem(row.item ? (this->*row.item).get() : nullptr);
  if (pose == PlayerPose::juggle) {
    ReplayCurrentState(animator.get());
    StartRoutine(Juggling());
  } else if (pose == PlayerPose::soccer) {
    ReplayCurrentState(animator.get());
    ReplayCurrentState(BallAnimator.get());
  }
  float value = static_cast<float>(row.slot + (row.pick ? Ctx().random.Int(0, 1) : 0));
  currentPose = pose;

  // The new pose goes into the slot out of view, so writing it causes no jump. A stopped fade
  // never flips `state`, so the next change reuses the same slot.
  const char* slot = state ? "pose1" : "pose2";
  if (Animator* a = animator.get()) a->SetFloat(slot, value);
  if (DogShown()) gc->DogAnimator->SetFloat(slot, static_cast<float>(row.dog));

  for (float t = 0; t < kFade;) {
    t += Ctx().time.deltaTime;
    float f = state ? 1 - t / kFade : t / kFade;
    if (Animator* a = animator.get()) a->SetFloat("state", f);
    if (DogShown()) gc->DogAnimator->SetFloat("state", f);
    co_await WaitFrame{};
  }
  // The last step can overshoot, for example 0.31 / 0.3, so the exact end value is written here.
  float end = state ? 0.0f : 1.0f;
  if (Animator* a = animator.get()) a->SetFloat("state", end);
  if (DogShown()) gc->DogAnimator->SetFloat("state", end);
  coroutineRunning = false;
  state = !state;
}

void PlayerController::UpdateItem(GameObject* item) {
  // Hiding all props first means at most the requested one, plus the bow with the violin, is left
  // showing; null leaves none.
  for (auto* w : {&ItemBall, &ItemCup, &ItemGuitar, &ItemJuggle, &ItemMicrophone, &ItemSport,
                  &ItemViolin, &ItemViolinBow})
    if (GameObject* g = w->get()) g->SetActive(false);
  if (item) item->SetActive(true);
  if (ItemViolin && ItemViolin->activeSelf())
    if (GameObject* bow = ItemViolinBow.get()) bow->SetActive(true);
}

TimedRoutine PlayerController::Juggling() {
  co_await WaitSeconds{0.2f};
  ReplayCurrentState(JuggleAnimator.get());
}

}  // namespace busker
