/*
 * Moves a passer-by along a path and runs his stop at the performer as coroutines. Start places
 * him, draws his watching stretch and begins the walk; Update then advances distance each frame
 * and has the way remove him near the end. A stop clears go, which makes Update return early, and
 * LookAnim or LookAnimSuper turns him until it sets go again. ChangeAnim runs beside them as a
 * routine of its own, blending over the same time as a turn.
 */
#include "world/Citizen.h"

#include <cmath>

#include "core/GameController.h"
#include "platform/Animator.h"
#include "platform/BezierPathComponent.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/MathUtil.h"
#include "platform/SpriteRenderer.h"
#include "world/Emoji.h"
#include "world/Finger.h"
#include "world/PlayerController.h"
#include "world/SoundController.h"
#include "world/WayController.h"

namespace busker {

namespace {
float Dt() { return Ctx().time.deltaTime; }
}  // namespace

GameObject* Citizen::Hand(GameObject* root) {
  GameObject* g = root;
  for (int i : kHandPath) {
    if (!g) return nullptr;
    g = g->GetChild(i);
  }
  return g;
}

GameController* Citizen::Gc() const {
  if (WayController* w = wc.get())
    if (GameController* g = w->gc.get()) return g;
  return GameController::Main();
}

bool Citizen::PerformerPerforming() const {
  PlayerController* p = pc.get();
  return p && p->performing();
}

EmojiType Citizen::GetEmojiType(PlayerPose pose) {
  switch (pose) {
    case PlayerPose::sport: return EmojiType::citizenSport;
    case PlayerPose::guitar: return EmojiType::citizenGuitar;
    case PlayerPose::dance: return EmojiType::citizenDance;
    case PlayerPose::gymnastics: return EmojiType::citizenGymnastics;
    case PlayerPose::juggle: return EmojiType::citizenJuggle;
    case PlayerPose::meditation: return EmojiType::citizenMeditation;
    case PlayerPose::parkour: return EmojiType::citizenParkour;
    case PlayerPose::sing: return EmojiType::citizenSing;
    case PlayerPose::soccer: return EmojiType::citizenSoccer;
    case PlayerPose::violin: return EmojiType::citizenViolin;
    case PlayerPose::mime: return EmojiType::citizenMime;
    default: return EmojiType::citizenSleep;
  }
}

void Citizen::Start() {
  animator = gameObject()->GetComponent<Animator>();
  if (Animator* a = animator.get()) a->SetFloat("state", 0);
  if (BezierPathComponent* p = wayPath.get()) transform().SetPosition(p->GetPointAtDistance(0));

  Scene& scene = *Ctx().scene;
  if (GameObject* b = Resources::Instantiate(scene, Ctx().resources.Load("Emoji"), gameObject()))
    emoji = b->GetComponent<Emoji>();

  GameObject* hand = Hand(gameObject());
  GameObject* cs = scene.CreateObject("CoinStartPos", hand ? hand : gameObject());
  cs->transform.localPosition = {-0.091f, 0.253f, 0.14f};
  CoinStartPos = cs;

  go = true;
  look = true;
  Random& rnd = Ctx().random;
  switch (wc ? wc->lineNum : -1) {
    case 0:
    case 1: lookTime = rnd.Float(0, 3); break;
    case 2: lookTime = rnd.Float(0, 2); break;
    case 3: lookTime = rnd.Float(0, 1); break;
    default: break;
  }
  // Both values are distances along the way, not times: with lookTime 2 the stretch starts
  // somewhere from 5 to 7 and ends at 7. With lookTime 0 it is empty, so he walks past unless
  // tapped.
  lookTime1 = rnd.Float(5, lookTime + 5);

  StartRoutine(ChangeAnim(Pose::walk));
  if (isSuper) StartRoutine(MoneyAnim());
  if (isTutorialForBoss) finger = Finger::CreateBossPointer(gameObject());
}

void Citizen::Update() {
  if (!go) return;
  BezierPathComponent* way = wayPath.get();
  if (!way) return;
  // One look at where the way lies for both questions.
  const BezierPath& path = way->worldPath();
  float length = path.length();
  if (!(distance < length - kEndMargin)) {
    // Read before the way lets go of him.
    GameController* g = isSuper ? Gc() : nullptr;
    if (WayController* w = wc.get()) w->RemoveHuman(this);
    if (g) g->SuperCitizen();
    return;
  }
  distance += kSpeed * Dt();
  // Both directions share one path; against it, distance 3 on a length of 20 samples the point at
  // 17.
  float d = toRight ? distance : length - distance;
  Transform& tr = transform();
  glm::vec3 at;
  glm::quat facing;
  path.GetPoseAtDistance(d, at, facing, wayHint_);
  tr.SetPosition(at);
  tr.SetRotation(facing);
  // The path's facing runs with the path, so walking against it needs a half turn. Only the yaw is
  // kept, which leaves him upright on a slope.
  if (!toRight) {
    glm::vec3 f = tr.localRotation * glm::vec3(0, 0, 1);
    float yaw = glm::degrees(std::atan2(f.x, f.z));
    tr.localRotation = EulerDegrees(0, yaw + 180, 0);
  }
  // Beside a resting performer look stays set, so he can still stop if the performance begins
  // while he is inside the stretch.
  if (look && !isSuper && lookTime1 < distance && distance < lookTime + 5) {
    if (PerformerPerforming())
      StartRoutine(LookAnim());
    else if (Emoji* e = emoji.get())
      e->Open(EmojiType::citizenSleep);
  }
}

void Citizen::Look() {
  if (!look) return;
  GameController* g = Gc();
  if (isSuper) {
    // LookAnimSuper spends at least one frame turning before it tests superWaiting, so raising the
    // flag after starting it is early enough.
    StartRoutine(LookAnimSuper());
    if (g) g->superWaiting = true;
    return;
  }
  StartRoutine(LookAnim());
  if (g && g->sv.tutorial <= TutorialStep::CollectSecondCoin) {
    if (GameObject* f = g->Finger.get()) f->SetActive(false);
    g->sv.tutorial += 1;
  }
}

void Citizen::BeginStop(glm::quat& from, glm::quat& to) {
  Transform& tr = transform();
  // Turns him for a moment to read the world rotation he should end at, then puts the old one back
  // for the caller to blend from. Standing right on the performer's spot gives no direction, so
  // `to` then equals `from`.
  from = tr.rotation();
  if (GameObject* p = Player.get()) {
    glm::vec3 toward = p->transform.position() - tr.position();
    toward.y = 0;  // turn on the spot, never lean
    if (glm::length(toward) > 1e-5f) tr.SetRotation(LookRotation(toward));
  }
  to = tr.rotation();
  tr.SetRotation(from);
  go = false;
  look = false;
  StartRoutine(ChangeAnim(Pose::idle));
}

void Citizen::StartClap() {
  GameController* g = Gc();
  bool performing = PerformerPerforming();
  StartRoutine(ChangeAnim(performing ? Pose::clapLong : Pose::clapShort));
  if (SoundController* s = g ? g->sc.get() : nullptr)
    s->PlayClip(performing ? SoundType::longCrowd : SoundType::shortCrowd);
}

TimedRoutine Citizen::LookAnim() {
  glm::quat from, to;
  GameController* g = Gc();
  // The value is fixed now, with the performer's pose of this moment.
  plusCoin = g ? g->GetCoinCost(citizenNum) : 0;
  BeginStop(from, to);

  for (float t = 0; t < kTurn;) {
    t += Dt();
    transform().SetRotation(Nlerp(from, to, t / kTurn));
    co_await WaitFrame{};
  }
  transform().SetRotation(to);

  Random& rnd = Ctx().random;
  // Fetched again because frames have passed: the controller may be gone and the tutorial may have
  // moved on.
  g = Gc();
  std::int32_t tutorial = g ? g->sv.tutorial : 0;
  bool clap = rnd.Int(0, 2) != 0 && tutorial > TutorialStep::BuyFirstSkill;
  if (clap) StartClap();
  else StartRoutine(ChangeAnim(Pose::idle));
  if (Emoji* e = emoji.get())
    e->Open(GetEmojiType(pc ? pc->currentPose : PlayerPose::stay));
  // A clap lasts 3 to 5 seconds and plain watching 2 to 4, but until the tutorial has passed
  // BuyFirstSkill he never claps and waits exactly 1.
  if (clap)
    co_await WaitSeconds{rnd.Float(3, 5)};
  else
    co_await WaitSeconds{tutorial > TutorialStep::BuyFirstSkill ? rnd.Float(2, 4) : 1.0f};

  StartRoutine(ChangeAnim(Pose::coin));
  // The coin leaves 0.87 s into the throw; with the 1.33 s after it the pose gets 2.2 s before he
  // walks on.
  co_await WaitSeconds{0.87f};
  if (GameController* gg = Gc())
    gg->CreateCoin(CoinStartPos ? CoinStartPos->transform.position() : transform().position(),
                   plusCoin);
  co_await WaitSeconds{1.33f};

  StartRoutine(ChangeAnim(Pose::walk));
  for (float t = 0; t < kTurn;) {
    t += Dt();
    transform().SetRotation(Nlerp(to, from, t / kTurn));
    co_await WaitFrame{};
  }
  transform().SetRotation(from);
  go = true;
}

TimedRoutine Citizen::LookAnimSuper() {
  glm::quat from, to;
  BeginStop(from, to);
  for (float t = 0; t < kTurn;) {
    t += Dt();
    transform().SetRotation(Nlerp(from, to, t / kTurn));
    co_await WaitFrame{};
  }
  transform().SetRotation(to);

  // Holds him until superWaiting is cleared. A vanished controller also ends the wait, and he then
  // leaves without paying, as after a refusal.
  co_await WaitUntil{[this] {
    GameController* g = Gc();
    return !g || !g->superWaiting;
  }};
  for (int i : {2, 3})
    if (GameObject* c = gameObject()->GetChild(i)) c->SetActive(false);

  GameController* g = Gc();
  if (g && g->superDecision) {
    StartClap();
    if (Emoji* e = emoji.get())
      e->Open(GetEmojiType(pc ? pc->currentPose : PlayerPose::stay));
    co_await WaitSeconds{Ctx().random.Float(3, 5)};
    StartRoutine(ChangeAnim(Pose::coin));
    co_await WaitSeconds{0.87f};
    // The payment grows with the stored level: 200 at level 0, 1000 at level 4.
    if (GameController* gg = Gc())
      gg->CreateCoin(CoinStartPos ? CoinStartPos->transform.position() : transform().position(),
                     gg->sv.level * 200 + 200);
    co_await WaitSeconds{1.33f};
    StartRoutine(ChangeAnim(Pose::walk));
  } else {
    StartRoutine(ChangeAnim(Pose::walk));
  }

  for (float t = 0; t < kTurn;) {
    t += Dt();
    transform().SetRotation(Nlerp(to, from, t / kTurn));
    co_await WaitFrame{};
  }
  transform().SetRotation(from);
  go = true;
}

// Cross-fades between two pose slots. With state false it writes pose2 and runs the blend from 0
// to 1; with state true it writes pose1 and runs it back, so the new pose goes into the slot that
// is faded out. The flag flips only at the end, so a change begun before the last one finished
// writes the same slot again.
TimedRoutine Citizen::ChangeAnim(Pose pose) {
  Random& rnd = Ctx().random;
  float value = 0;
  switch (pose) {
    case Pose::walk: value = static_cast<float>(rnd.Int(0, 1)); break;
    case Pose::idle: value = static_cast<float>(2 + rnd.Int(0, 1)); break;
    case Pose::clapShort: value = 4; break;
    case Pose::clapLong: value = 5; break;
    case Pose::coin:
      value = 6;
      PlayerController::ReplayCurrentState(animator.get());
      break;
  }
  if (Animator* a = animator.get()) a->SetFloat(state ? "pose1" : "pose2", value);
  for (float t = 0; t < kTurn;) {
    t += Dt();
    if (Animator* a = animator.get()) a->SetFloat("state", state ? 1 - t / kTurn : t / kTurn);
    co_await WaitFrame{};
  }
  // The last step can overshoot, as t = 0.32 gives 1.07, so the end value is set exactly before
  // the slots swap roles.
  if (Animator* a = animator.get()) a->SetFloat("state", state ? 0.0f : 1.0f);
  state = !state;
}

TimedRoutine Citizen::MoneyAnim() {
  co_await WaitSeconds{0.1f};
  if (gameObject()->childCount() > 2) gameObject()->GetChild(2)->SetActive(true);
}

}  // namespace busker
