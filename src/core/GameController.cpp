#include "core/GameController.h"

#include "core/ComfortMenu.h"
#include "core/Economy.h"
#include "core/GameCatalogue.h"
#include "events/AutoTap.h"
#include "events/Booster.h"
#include "events/SuperCitizenEvent.h"
#include "platform/Analytics.h"
#include "platform/AudioSource.h"
#include "platform/Context.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/PrefsStore.h"
#include "world/SoundController.h"
#include "world/WayController.h"

namespace busker {

namespace {
constexpr const char* kDamagedKey = "sv4.damaged";

void Show(const Weak<GameObject>& w, bool on) {
  if (GameObject* g = w.get()) g->SetActive(on);
}
}  // namespace

GameController::GameController() = default;

GameController* GameController::Main() {
  Context* ctx = Context::Current();
  if (!ctx || !ctx->scene) return nullptr;
  GameObject* camObject = ctx->scene->FindWithTag("MainCamera");
  return camObject ? camObject->GetComponent<GameController>() : nullptr;
}

// The start-up, in its fixed order. Steps that belong to the shop, the
// tutorial, the timed events, ads, cross-promotion and notifications join this
// sequence at their place as those parts arrive.
void GameController::Awake() {
  Context& ctx = Ctx();
  PrefsStore* prefs = ctx.services.prefs.get();
  WireEvents();

  // Rate-us countdown state.
  rateUsCoroutineBool = false;
  if (prefs && prefs->HasKey("rateUsTime")) {
    rateUsTime = static_cast<std::int32_t>(prefs->GetInt("rateUsTime"));
    if (rateUsTime >= 1) StartRoutine(RateUsCoroutine());
  }

  ctx.screen.keepAwake = true;
  cam = gameObject()->GetComponent<Camera>();

  // Bottom layout. Only the non-wide layout exists, so the screen's shape is
  // not consulted.
  isScreenWide = false;
  if (!isScreenWide) {
    if (GameObject* g = BotPanel.get()) g->MakeRect().sizeDelta = GameCatalogue::kBottomBarSize;
    if (GameObject* g = BotRightPanel.get()) g->MakeRect().anchoredPosition = {-50.0f, 50.0f};
    if (GameObject* g = CrosspromoPanel.get()) g->MakeRect().anchoredPosition = {0.0f, -94.0f};
  }

  if (Physics* physics = ctx.services.physics.get()) {
    physics->IgnoreLayerCollision(0, 8);
    physics->IgnoreLayerCollision(0, 9);
  }

  LoadRecord();
  if (startedNewRecord_) {
    Show(IndicatorPanel, false);
    if (GameObject* bar = HP_Bar_Progress.get())
      if (GameObject* p = bar->parent())
        if (GameObject* group = p->parent()) group->SetActive(false);
  }

  if (GameObject* m = ctx.scene->FindWithTag("music")) MusicTheme = m->GetComponent<AudioSource>();
  if (AudioSource* music = MusicTheme.get()) music->SetMute(!sv.music);
  Show(MusicNo, !sv.music);
  Show(VibroNo, !sv.vibro);

  // A booster left running when the game was closed goes on where it stopped.
  if (Booster* b = booster.get()) {
    b->UpdateBooster();
    if (sv.boosterTime >= 1) b->BeginCountdown();
    b->UpdateBooster();
  }

  // The last level-up moved the player to a new street: celebrate it here.
  if (sv.levelUp) {
    if (SoundController* s = sc.get()) s->PlayClip(SoundType::upgrade3);
    OpenLevelRewarded(true);
    for (auto& fx : SalutEffects)
      if (ParticleSystem* p = fx.get()) p->Play();
  }

  if (SuperCitizenEvent* s = superEvent.get()) s->BeginArming();

  sv.levelUp = false;
  SavePrefs();

  // The street: its ways, then its scenery.
  ways.clear();
  const bool known = sv.location >= 0 && sv.location < static_cast<std::int32_t>(GameCatalogue::kLocations);
  const int waysNum = known ? GameCatalogue::Location(sv.location).ways : 3;
  GameObject* waysRoot = Resources::Instantiate(
      *ctx.scene, ctx.resources.Load("Ways " + std::to_string(waysNum)), WaysTransform.get());
  if (waysRoot)
    for (GameObject* child : waysRoot->children())
      if (auto* way = child->GetComponent<WayController>()) {
        ways.emplace_back(way);
        way->gc = this;
      }

  if (sv.autoTapBool) Show(AutoTapButtonPanel, true);
  if (Label* l = LevelText.get()) l->text = "Level " + std::to_string(Economy::SatAdd(sv.level, 1));

  Resources::Instantiate(*ctx.scene, ctx.resources.Load("Level " + std::to_string(sv.location + 1)));

  collectedCoinsPos = {-0.59f, 0.144f, -0.36f};
  if (Label* l = CoinText.get()) l->text = ReturnNum(sv.coins);

  UpdateSkills(PlayerPose::sleep);
  UpdateButtons();
  UpdateEquipments();
  UpdateImprovements();
  UpdatePersonal();
  UpdateLocations();

  if (sv.tutorial >= TutorialStep::Energy) StartQuestionAndSpecialCoroutines();

  UpdateLevel();

  if (sv.tutorial <= TutorialStep::BuyFirstSkill) {
    Show(BoosterPanel, false);
    StartRoutine(Tutorial());
  }

  if (sv.autoTapTime >= 1)
    if (AutoTap* a = autoTap.get()) a->BeginRun();

  StartRoutine(CrossPromoCoroutine());
  if (Analytics* a = ctx.services.analytics.get()) a->Initialize();

  SetupNorification();

  // Its first refresh greys every ad-paid control; the flag set after it
  // makes the next check put them right.
  StartRoutine(CheckAdCoroutine());
  checkAdBool = true;
}

void GameController::LoadRecord() {
  PrefsStore* prefs = Ctx().services.prefs.get();
  startedNewRecord_ = false;
  if (!prefs) {
    sv = NewSave();
    startedNewRecord_ = true;
    return;
  }
  bool usable = prefs->HasKey(kRecordKey);
  if (usable) {
    const std::string text = prefs->GetString(kRecordKey, "");
    Save read;
    SaveReading reading = ReadStoredSave(text, read);
    if (!reading.readable || !reading.tutorialStated || !IsComplete(read)) {
      // A record the game cannot use is not thrown away: it is kept aside
      // for a look by hand, and the player starts a new game. Without a
      // tutorial step there is no telling an early game from a long one, so
      // such a record is never taken for one to clear.
      prefs->SetString(kDamagedKey, text);
      LogWarning("The stored record could not be read; kept it under \"" +
                 std::string(kDamagedKey) + "\" and started a new game");
      usable = false;
    } else {
      if (!reading.fixed.empty()) {
        // Progress is worth more than one bad number: play on with the field
        // brought into range, and keep the text as it was found.
        prefs->SetString(kDamagedKey, text);
        std::string names;
        for (const std::string& f : reading.fixed) names += (names.empty() ? "" : ", ") + f;
        LogWarning("The stored record had fields of the wrong type or out of range (" + names +
                   "); they were brought into range and the original kept under \"" +
                   std::string(kDamagedKey) + "\"");
      }
      sv = read;
      // A game left before the first purchase starts over, with a clean
      // store; a kept damaged record and the comfort settings are the
      // player's and stay.
      if (sv.tutorial <= TutorialStep::BuyFirstSkill) {
        std::vector<PrefsStore::Entry> kept;
        for (PrefsStore::Entry& e : prefs->All())
          if (e.key == kDamagedKey || e.key == ComfortMenu::kStoreKey) kept.push_back(std::move(e));
        if (kept.empty()) prefs->DeleteAll();
        else prefs->ReplaceAll(kept);
      }
      usable = prefs->HasKey(kRecordKey);
    }
  }
  if (!usable) {
    sv = NewSave();
    startedNewRecord_ = true;
    SavePrefs();
  }
}

void GameController::SavePrefs() {
  if (PrefsStore* prefs = Ctx().services.prefs.get()) prefs->SetString(kRecordKey, SaveToJson(sv));
}

void GameController::Reset() {
  if (PrefsStore* prefs = Ctx().services.prefs.get()) prefs->DeleteAll();
  Ctx().scene->LoadScene(0);
}

void GameController::Test() {
  sv.coins = 1000000;
  sv.currentLevelProgress = 1000000;
  UpdateLevel();
  UpdateButtons();
  if (Label* l = CoinText.get()) l->text = ReturnNum(sv.coins);
  SavePrefs();
}

}  // namespace busker
