/*
 * Picks a bubble's picture, times its display and turns it to the camera. Open resets the timer
 * and flags that Update then reads to decide when to call Close. The camera and the game
 * controller are looked up once, by whichever of Start and Open comes first, so a bubble can be
 * opened before its own Start has run.
 */
#include "world/Emoji.h"

#include <cstring>

#include "core/GameController.h"
#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace busker {

void Emoji::Start() { Init(); }

void Emoji::Init() {
  if (init) return;
  // The game controller is expected on the camera object itself, so without a tagged camera both
  // references stay empty.
  GameObject* c = Ctx().scene->FindWithTag("MainCamera");
  cam = c;
  gc = c ? c->GetComponent<GameController>() : nullptr;
  init = true;
}

// The pointer leads into the controller's own lists, so use it at once and do not keep it; null
// means no controller or an unknown kind.
const std::vector<std::string>* Emoji::OwnSet(EmojiType type) const {
  GameController* g = gc.get();
  if (!g) return nullptr;
  switch (type) {
    case EmojiType::trampAction: return &g->EmojiTrampActionSprites;
    case EmojiType::trampStay: return &g->EmojiTrampStaySprites;
    case EmojiType::trampSleep: return &g->EmojiTrampSleepSprites;
    case EmojiType::citizenSleep: return &g->EmojiCitizenStaySprites;
    case EmojiType::citizenDance: return &g->EmojiCitizenDanceSprites;
    case EmojiType::citizenGuitar: return &g->EmojiCitizenGuitarSprites;
    case EmojiType::citizenSport: return &g->EmojiCitizenSportSprites;
    case EmojiType::citizenJuggle: return &g->EmojiCitizenFocusSprites;
    case EmojiType::citizenSing: return &g->EmojiCitizenSingSprites;
    case EmojiType::citizenSoccer: return &g->EmojiCitizenBallSprites;
    case EmojiType::citizenMeditation: return &g->EmojiCitizenYogaSprites;
    case EmojiType::citizenViolin: return &g->EmojiCitizenViolinSprites;
    case EmojiType::citizenParkour: return &g->EmojiCitizenParkourSprites;
    case EmojiType::citizenGymnastics: return &g->EmojiCitizenGymnasticsSprites;
    case EmojiType::citizenMime: return &g->EmojiCitizenMimeSprites;
  }
  return nullptr;
}

void Emoji::Open(EmojiType type) {
  Init();
  // Resetting all three lets a bubble that is still open, or already closed, run its full display
  // time again.
  timer = 0;
  closed = false;
  anim = true;
  if (auto* a = gameObject()->GetComponent<Animator>()) a->Play("EmojiOpen", 0, 0);

  auto v = static_cast<std::int32_t>(type);
  // An unknown kind leaves here with the old picture, though the opening animation and the timer
  // have already started.
  if (v < 0 || v > 14) return;
  const std::vector<std::string>* set = OwnSet(type);
  // Watching bubbles show the common action pictures half of the time.
  if (v >= 4 && Ctx().random.Int(0, 1) == 0)
    set = gc ? &gc->EmojiCitizenActionSprites : nullptr;
  // An empty picture set keeps the old picture rather than reading past it.
  if (!set || set->empty()) return;
  const std::string& pick = (*set)[Ctx().random.Int(0, static_cast<int>(set->size()) - 1)];
  if (auto* r = gameObject()->GetComponent<SpriteRenderer>()) r->sprite = pick;
}

void Emoji::Close() {
  if (auto* a = gameObject()->GetComponent<Animator>()) a->Play("EmojiClose", 0, 0);
}

void Emoji::FaceCamera(glm::vec3 target) {
  // Compares raw bytes, so the slightest change in a value counts as a difference.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  Transform& tr = transform();
  const glm::vec3 from = tr.position();
  GameObject* p = gameObject()->parent();
  const glm::quat parentRotation = p ? p->transform.rotation() : glm::quat(1, 0, 0, 0);
  // The parent's rotation matters because the stored result is local, and comparing the local
  // rotation notices when something else has turned the bubble.
  if (facing_.valid && facing_.hasParent == (p != nullptr) && same(facing_.target, target) &&
      same(facing_.from, from) && same(facing_.parent, parentRotation) && same(facing_.local, tr.localRotation))
    return;
  tr.LookAt(target);
  // The local rotation is read after LookAt, so the next frame compares against the finished turn.
  facing_ = {target, from, parentRotation, tr.localRotation, p != nullptr, true};
}

void Emoji::Update() {
  if (GameObject* c = cam.get()) FaceCamera(c->transform.position());
  if (!anim) return;
  if (timer < (isTramp ? kTrampShowTime : kCitizenShowTime)) {
    timer += Ctx().time.deltaTime;
  } else if (!closed) {
    closed = true;
    Close();
  }
}

}  // namespace busker
