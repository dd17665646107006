#include "events/AfkController.h"

#include <limits>

#include "core/GameController.h"
#include "platform/Context.h"
#include "platform/LocalClock.h"
#include "platform/PrefsStore.h"

namespace busker {

namespace {
constexpr const char* kKey = "at";

std::int64_t Now() {
  LocalClock* c = Ctx().services.clock.get();
  return c ? c->Now() : 0;
}
}  // namespace

void AfkController::Start() {
  InitSave();
  Offer();
}

void AfkController::InitSave() {
  if (initSave) return;
  if (!gc) gc = gameObject()->GetComponent<GameController>();
  at = AFKTime{};
  atReadable_ = true;
  PrefsStore* prefs = Ctx().services.prefs.get();
  if (prefs && prefs->HasKey(kKey)) atReadable_ = AFKTime::FromJson(prefs->GetString(kKey, ""), at);
  initSave = true;
}

std::int32_t AfkController::CalculateAfkGold() const {
  const std::int64_t diff = Now() - at.Seconds();
  if (diff > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (diff < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(diff);
}

void AfkController::Save() {
  if (PrefsStore* prefs = Ctx().services.prefs.get()) prefs->SetString(kKey, at.ToJson());
}

void AfkController::OnApplicationPause(bool paused) {
  InitSave();
  if (paused) {
    StoreLastSeen();
    return;
  }
  Offer();
}

void AfkController::OnApplicationQuit() {
  InitSave();
  StoreLastSeen();
}

void AfkController::Offer() {
  GameController* g = gc.get();
  if (!g || g->sv.tutorial <= TutorialStep::BuyFirstSkill) return;
  // Offered already (a launch and a return reported together): a dialog
  // still up is refreshed, a collected one is not paid again.
  if (offered_ && !g->welcomeBackOpened) return;
  if (!atReadable_ || !at.IsValidDate()) return;
  offered_ = true;
  g->OpenWelcome(CalculateAfkGold());
}

void AfkController::StoreLastSeen() {
  const std::int64_t now = Now();
  offered_ = false;  // a new absence begins
  // A clock set back keeps the later time: the stretch in between was
  // already counted, or will be, from there.
  if (atReadable_ && at.IsValidDate() && now < at.Seconds()) return;
  at = AFKTime::At(now);
  atReadable_ = true;
  Save();
}

}  // namespace busker
