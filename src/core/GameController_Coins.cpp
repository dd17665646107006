#include <algorithm>
#include <cmath>

#include "core/CoinBooks.h"
#include "core/Economy.h"
#include "core/GameController.h"
#include "core/SceneHelpers.h"
#include "events/PlayerStatistics.h"
#include "platform/Analytics.h"
#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/Haptics.h"
#include "platform/Label.h"
#include "platform/MathUtil.h"
#include "platform/ParticleSystem.h"
#include "platform/PrefsStore.h"
#include "world/Citizen.h"
#include "world/Coin.h"
#include "world/CoinPart.h"
#include "world/ScreenPointer.h"
#include "world/SoundController.h"
#include "world/WayController.h"

// The tap loop and the road of a coin: thrown into the cup, waiting there,
// collected into the wallet; the level bar that every caught coin fills.

namespace busker {

namespace {
void Show(const Weak<GameObject>& w, bool on) {
  if (GameObject* g = w.get()) g->SetActive(on);
}
void Haptic(const Save& sv) {
  if (!sv.vibro) return;
  if (Haptics* h = Ctx().services.haptics.get()) h->LightImpulse();
}
void Play(const Weak<SoundController>& sc, SoundType t) {
  if (SoundController* s = sc.get()) s->PlayClip(t);
}
// A fixed place: the pointer stops resting on a shop card.
void PlaceOnParent(const Weak<GameObject>& w, glm::vec2 anchor, glm::vec2 pos) {
  if (GameObject* g = w.get()) {
    if (auto* p = g->GetComponent<ScreenPointer>()) p->target.reset();
    RectTransform& r = g->MakeRect();
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.anchoredPosition = pos;
  }
}
}  // namespace

void GameController::Update() { HandleTap(); }

void GameController::HandleTap() {
  Context& ctx = Ctx();
  if (!ctx.input.GetPointerDown()) return;
  Camera* c = cam.get();
  Physics* physics = ctx.services.physics.get();
  if (!c || !physics) return;

  ray = c->ScreenPointToRay(ctx.input.pointerPosition());
  hits = physics->RaycastAll(ray, 120);
  // Nearest first, whatever order the physics world answers in.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });

  if (!hits.empty())
    if (GameObject* first = hits[0].gameObject.get(); first && first->tag == "citizen")
      if (Citizen* citizen = first->GetComponent<Citizen>()) {
        if (citizen->isSuper && citizen->look) {
          Show(SuperPanel, true);
          if (Label* l = SuperText.get())
            l->text = ReturnNum(Economy::SatAdd(
                static_cast<std::int32_t>(std::min<std::int64_t>(200LL * sv.level, Economy::kIntMax)),
                200));
          if (GameObject* panel = SuperPanel.get())
            if (GameObject* inner = panel->GetChild(0))
              if (auto* anim = inner->GetComponent<Animator>()) anim->Play("PanelOpen");
          sv.bossTutorial = Economy::SatAdd(sv.bossTutorial, 1);
          SavePrefs();
          Show(citizen->finger, false);
        }
        citizen->Look();
        Haptic(sv);
      }

  for (const RaycastHit& hit : hits)
    if (GameObject* g = hit.gameObject.get(); g && g->tag == "cup") Collect();
}

void GameController::CreateCoin(glm::vec3 startPos, std::int32_t cost) {
  Context& ctx = Ctx();
  if (leavingStreet_) {
    // The street is rebuilt at the end of this frame and the coin would die
    // with it: it goes into the wallet at once.
    CoinBooks& books = ctx.Statics<CoinBooks>();
    books.thrown += cost;
    books.paid += cost;
    sv.coins = Economy::SatAdd(sv.coins, cost);
    SavePrefs();
    return;
  }
  GameObject* coinObject = Resources::Instantiate(*ctx.scene, ctx.resources.Load("Coin"));
  if (!coinObject) return;
  Coins.emplace_back(coinObject);
  ctx.Statics<CoinBooks>().thrown += cost;
  glm::vec3 end = CoinEndPos ? CoinEndPos->transform.position() : glm::vec3(0);
  if (Coin* coin = coinObject->GetComponent<Coin>()) coin->Animate(startPos, end, cost, this);
  if (PlayerStatistics* st = statistics.get()) st->CitizenPaid();
  if (sv.tutorial == TutorialStep::CollectFirstCoin || sv.tutorial == TutorialStep::CollectSecondCoin)
    StartRoutine(Tutorial2());
}

void GameController::CoinPlus(std::int32_t count) {
  Haptic(sv);
  COLLECTED_COINS_COUNT = Economy::SatAdd(COLLECTED_COINS_COUNT, count);
  COLLECTED_COINS.push_back(count);
  if (Label* l = CollectCoinsText.get()) l->text = std::to_string(COLLECTED_COINS_COUNT);
  sv.currentLevelProgress = Economy::SatAdd(sv.currentLevelProgress, 1);
  Play(sc, SoundType::coin);
  SavePrefs();
  Show(CollectCoins, true);
  UpdateLevel();
  if (COLLECTED_COINS.size() > 30) Collect();
}

void GameController::Collect() {
  Context& ctx = Ctx();
  // Coins sent flying now would die with a street about to be rebuilt.
  if (leavingStreet_) {
    PayOutBeforeReload();
    SavePrefs();
  }
  for (std::int32_t value : COLLECTED_COINS) {
    GameObject* partObject = Resources::Instantiate(*ctx.scene, CoinPartPrefab);
    CoinPart* part = partObject ? partObject->GetComponent<CoinPart>() : nullptr;
    if (!part) continue;
    float x = ctx.random.Float(-1, 1);
    int k = ctx.random.Int(0, 1);
    float s = k == 0 ? 1.0f : -1.0f;
    part->dist = glm::vec3(x, 0.5f, s * 0.5f * std::sqrt(std::max(0.0f, 1 - x * x)));
    part->gc = this;
    part->endPos = MoneyTransform;
    part->Animate();
    part->cost = value;
  }
  COLLECTED_COINS.clear();
  COLLECTED_COINS_COUNT = 0;
  Show(CollectCoins, false);

  // Only the coins lying in the cup go; one still in the air lands, waits and
  // is paid with the next collection, so no thrown coin is lost unpaid.
  std::erase_if(Coins, [&](const Weak<GameObject>& c) {
    GameObject* g = c.get();
    if (!g) return true;
    Coin* coin = g->GetComponent<Coin>();
    if (coin && !coin->landed()) return false;
    ctx.scene->Destroy(g);
    return true;
  });

  // The tutorial's collecting steps.
  if (sv.tutorial == TutorialStep::CollectFirstCoin || sv.tutorial == TutorialStep::CollectSecondCoin) {
    Show(Finger, false);
    sv.tutorial += 1;
    Tutorail4();
  }
  if (sv.tutorial == TutorialStep::BuyFirstSkill) {
    SavePrefs();
    // From here the first six ways send citizens on their own.
    for (std::size_t i = 0; i < ways.size() && i < 6; ++i)
      if (WayController* way = ways[i].get()) way->Start();
    Show(Finger, false);
    StartRoutine(Tutorial3());
  }
}

void GameController::AddCoin(std::int32_t count) {
  sv.coins = Economy::SatAdd(sv.coins, count);
  Ctx().Statics<CoinBooks>().paid += count;
  UpdateButtonsForCoins();
  SavePrefs();
  Play(sc, SoundType::coin2);
  if (Label* l = CoinText.get()) l->text = ReturnNum(sv.coins);
  if (sv.tutorial == TutorialStep::EarnFifty && sv.coins >= 50) {
    sv.tutorial = TutorialStep::OpenStaff;
    StartRoutine(Tutorial5());
    PlaceOnParent(Finger2, {0.5f, 0.0f}, {140.32f, 36.0f});  // over the personal tab
  }
}

void GameController::UpdateLevel() {
  PrefsStore* prefs = Ctx().services.prefs.get();
  if (sv.level >= 2 && sv.currentLevelProgress >= 2 && !rateUsCoroutineBool &&
      !(prefs && prefs->HasKey("rateUs")))
    Show(RateUsPanel, true);

  if (!sv.autoTapBool && sv.level == 1 && sv.currentLevelProgress >= 7) {
    sv.autoTapBool = true;  // saved with the next save
    Show(AutoTapButtonPanel, true);
  }

  const std::int32_t max = GetLevelProgressMax();
  if (sv.currentLevelProgress < max) {
    Show(LevelProgressPanel, true);
    Show(LevelUp, false);
    float p = static_cast<float>(sv.currentLevelProgress) / static_cast<float>(max);
    if (GameObject* g = LevelProgress.get()) g->MakeRect().anchoredPosition = {Lerp(-100.5f, 0.0f, p), 0.0f};
    return;
  }

  UpdateLocations();
  Show(LevelProgressPanel, false);
  Show(LevelUp, true);
  SavePrefs();
  // The first two level-ups after the energy step.
  if (sv.indTutorial && (sv.tutorial == TutorialStep::Energy || sv.tutorial == TutorialStep::SecondLevelUp)) {
    PlaceOnParent(Finger2, {1.0f, 1.0f}, {-56.9f, -57.0f});  // on the level-up button
    Show(Finger2, true);
  } else if (!levelUpFinger_.running() || levelUpFingerCoroutineEject) {
    // One hint routine is enough however many coins land on a full bar; one
    // already told to end by a level-up makes room for the new bar's.
    if (levelUpFinger_.running()) {
      StopRoutine(levelUpFinger_);
      scene::Show(scene::Child(LevelUp.get(), 2), false);
    }
    levelUpFinger_ = StartRoutine(LevelUpFingerCoroutine());
  }
}

void GameController::NextLevel() {
  levelUpFingerCoroutineEject = true;
  Show(Finger2, false);
  sv.currentLevelProgress = 0;
  const std::int32_t before = GetMaxLocation();
  sv.level = Economy::SatAdd(sv.level, 1);
  if (Analytics* a = Ctx().services.analytics.get())
    a->ProgressionEvent(Analytics::Progression::Complete, "levelup_" + std::to_string(sv.level));
  sv.tutorial = Economy::SatAdd(sv.tutorial, 1);

  if (GetMaxLocation() == before) {
    Play(sc, SoundType::upgrade3);
    OpenLevelRewarded(true);
    for (auto& fx : SalutEffects)
      if (ParticleSystem* p = fx.get()) p->Play();
    if (Label* l = LevelText.get()) l->text = "Level " + std::to_string(Economy::SatAdd(sv.level, 1));
    UpdateLevel();
    SavePrefs();
    UpdateButtons();  // a new level can unlock items
    return;
  }

  // A new street: the cup is paid out at once, and the reward waits for the
  // start-up after the reload.
  sv.location = GetMaxLocation();
  sv.levelUp = true;
  PayOutBeforeReload();
  SavePrefs();
  Ctx().scene->LoadScene(0);
}

void GameController::PayOutBeforeReload() {
  leavingStreet_ = true;
  CoinBooks& books = Ctx().Statics<CoinBooks>();
  auto pay = [&](std::int32_t v) {
    sv.coins = Economy::SatAdd(sv.coins, v);
    books.paid += v;
  };
  for (std::int32_t v : COLLECTED_COINS) pay(v);
  COLLECTED_COINS.clear();  // paid: never again, even before the reload lands
  COLLECTED_COINS_COUNT = 0;
  // Coins still in the air or on their way to the counter would die with the
  // street: paid now, and arriving in the frames before the reload they
  // credit nothing more.
  for (auto& c : Coins)
    if (GameObject* g = c.get())
      if (Coin* coin = g->GetComponent<Coin>(); coin && !coin->landed() && coin->gc) {
        pay(coin->cost);
        coin->gc.reset();
      }
  for (CoinPart* part : Ctx().scene->FindComponents<CoinPart>(true))
    if (part->gc.get() == this) {
      pay(part->cost);
      part->gc.reset();
    }
  if (Label* l = CoinText.get()) l->text = ReturnNum(sv.coins);
}

}  // namespace busker
