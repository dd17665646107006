/*
 * Keeps running totals of play and shows them on a panel, with JSON text in the prefs store as the
 * saved form. Update counts taps and time, rolls the per-minute list and triggers the periodic
 * write, while LateUpdate works out income from the change in the wallet plus the prices reported
 * through Spent. The pause, quit and destroy hooks write through the same Store. Labels and bars
 * are refreshed on Start, on opening, and in each frame while the panel is active.
 */
#include "events/PlayerStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/Economy.h"
#include "core/GameController.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PrefsStore.h"

namespace busker {

namespace {
constexpr double kMinute = 60;
}

std::string PlayerStatistics::ToJson(const Counters& c) {
  nlohmann::ordered_json j;
  // Cut down to whole milliseconds: 12.34567 is written as 12.345.
  j["playSeconds"] = std::floor(c.playSeconds * 1000) / 1000;
  j["coinsEarned"] = c.coinsEarned;
  j["citizensPaid"] = c.citizensPaid;
  j["taps"] = c.taps;
  j["lastHour"] = c.lastHour;
  j["minuteSeconds"] = std::floor(c.minuteSeconds * 1000) / 1000;
  return j.dump();
}

bool PlayerStatistics::FromJson(const std::string& text, Counters& out) {
  // The last argument turns exceptions off, so broken text yields a discarded value, which is not
  // an object and returns false below.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  // Values gather in a fresh Counters, so a missing or non-numeric key becomes zero instead of
  // keeping what out held.
  Counters c;
  auto number = [&j](const char* key, auto& into, double most) {
    if (!j.contains(key) || !j[key].is_number()) return;
    const double v = j[key].get<double>();
    if (std::isfinite(v)) into = static_cast<std::remove_reference_t<decltype(into)>>(std::clamp(v, 0.0, most));
  };
  // Clamping to this before the cast matters, as converting a double beyond the integer's range is
  // undefined; 9.0e18 is below the 64-bit maximum of about 9.22e18.
  constexpr double kMost = 9.0e18;
  number("playSeconds", c.playSeconds, kMost);
  number("coinsEarned", c.coinsEarned, kMost);
  number("citizensPaid", c.citizensPaid, kMost);
  number("taps", c.taps, kMost);
  number("minuteSeconds", c.minuteSeconds, kMinute);
  // The list is taken only at exactly sixty entries. Otherwise the zero-filled default stays, so
  // back() and max_element have entries to work on.
  if (j.contains("lastHour") && j["lastHour"].is_array() && j["lastHour"].size() == kMinutes)
    for (std::size_t i = 0; i < kMinutes; ++i)
      if (const auto& v = j["lastHour"][i]; v.is_number() && std::isfinite(v.get<double>()))
        c.lastHour[i] = static_cast<std::int64_t>(std::clamp(v.get<double>(), 0.0, kMost));
  out = c;
  return true;
}

std::string PlayerStatistics::PlayTime(double seconds) {
  const auto s = static_cast<std::int64_t>(std::max(0.0, seconds));
  char buf[48];
  // 7500 s gives 7500 / 3600 = 2 hours and 125 % 60 = 5 minutes; 3599 s still takes the other
  // form, "59 min 59 s".
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%lld h %02lld min", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60));
  else
    std::snprintf(buf, sizeof buf, "%lld min %02lld s", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  return buf;
}

void PlayerStatistics::Start() {
  gc_ = gameObject()->GetComponent<GameController>();
  if (PrefsStore* p = Ctx().services.prefs.get(); p && p->HasKey(kKey)) FromJson(p->GetString(kKey), counters);
  UpdatePanel();
}

void PlayerStatistics::Update() {
  Context& ctx = Ctx();
  if (ctx.input.rawDown()) ++counters.taps;
  const double dt = ctx.time.unscaledDeltaTime;
  counters.playSeconds += dt;
  counters.minuteSeconds += dt;
  // A loop, because one long frame can span several minutes: 50 s on the count plus a 130 s frame
  // makes 180, which rolls three times and leaves 0. Each roll drops one entry and adds one, so
  // the length stays the same.
  while (counters.minuteSeconds >= kMinute) {
    counters.minuteSeconds -= kMinute;
    counters.lastHour.erase(counters.lastHour.begin());
    counters.lastHour.push_back(0);
  }
  sinceStore_ += static_cast<float>(dt);
  if (sinceStore_ >= kStoreEvery) Store();
  if (GameObject* panel = StatisticsPanel.get(); panel && panel->activeInHierarchy()) UpdatePanel();
}

// After every other component, so all of the frame's payments and prices are in.
void PlayerStatistics::LateUpdate() {
  GameController* g = gc_.get();
  if (!g) return;
  const std::int32_t coins = g->sv.coins;
  // With 100 coins last time, 130 now and 50 spent between, 130 - 100 + 50 = 80 were earned. The
  // first pass only records the wallet, since the balance already held would otherwise count as
  // income.
  if (seenWallet_) AddEarned(static_cast<std::int64_t>(coins) - lastCoins_ + spent_);
  seenWallet_ = true;
  lastCoins_ = coins;
  spent_ = 0;
}

void PlayerStatistics::AddEarned(std::int64_t coins) {
  if (coins <= 0) return;
  counters.coinsEarned += coins;
  counters.lastHour.back() += coins;
}

void PlayerStatistics::Spent(std::int32_t price) { spent_ += std::max(0, price); }

void PlayerStatistics::CitizenPaid() { ++counters.citizensPaid; }

void PlayerStatistics::OnApplicationPause(bool paused) {
  if (paused) Store();
}

void PlayerStatistics::OnApplicationQuit() { Store(); }

void PlayerStatistics::OnDestroy() { Store(); }

void PlayerStatistics::Store() {
  sinceStore_ = 0;
  if (PrefsStore* p = Ctx().services.prefs.get()) p->SetString(kKey, ToJson(counters));
}

void PlayerStatistics::OpenStatistics() {
  // Refreshed before it shows, because Update leaves a hidden panel's texts and bars as they were.
  UpdatePanel();
  if (GameObject* panel = StatisticsPanel.get()) panel->SetActive(true);
}

void PlayerStatistics::CloseStatistics() {
  if (GameObject* panel = StatisticsPanel.get()) panel->SetActive(false);
}

void PlayerStatistics::UpdatePanel() {
  auto set = [](const Weak<Label>& l, const std::string& text) {
    if (Label* label = l.get()) label->text = text;
  };
  auto amount = [](std::int64_t n) {
    // Totals are 64-bit but ReturnNum is given 32 bits, so anything larger is displayed as
    // kIntMax.
    return Economy::ReturnNum(static_cast<std::int32_t>(std::min<std::int64_t>(n, Economy::kIntMax)));
  };
  set(PlayTimeText, PlayTime(counters.playSeconds));
  set(CoinsEarnedText, amount(counters.coinsEarned));
  set(CitizensText, amount(counters.citizensPaid));
  set(TapsText, amount(counters.taps));
  const std::int64_t top = *std::max_element(counters.lastHour.begin(), counters.lastHour.end());
  set(IncomeTopText, amount(top) + " / min");
  for (std::size_t i = 0; i < IncomeBars.size() && i < counters.lastHour.size(); ++i) {
    GameObject* bar = IncomeBars[i].get();
    if (!bar) continue;
    // The test on top avoids dividing by zero when no minute has income. A minute with a quarter
    // of the top gets 25 of a 100-unit bar; the minimum of 1 below keeps tiny incomes visible, and
    // empty minutes are hidden.
    const float share = top > 0 ? static_cast<float>(counters.lastHour[i]) / static_cast<float>(top) : 0.0f;
    RectTransform& r = bar->MakeRect();
    r.sizeDelta.y = std::max(1.0f, share * incomeBarHeight);
    bar->SetActive(counters.lastHour[i] > 0);
  }
}

}  // namespace busker
