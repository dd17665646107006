#include "sim/Simulation.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

#include "core/Economy.h"

namespace busker {

namespace {
constexpr const char* kHeader = "minute,level,location,coins,income_per_minute,purchases";
constexpr double kMinute = 60;
// A shop visit every few seconds: often enough to spend what comes in.
constexpr double kShopEvery = 5;
constexpr double kPasserTapEvery = 1;
// He taps at most this often in one look at the energy bar.
constexpr int kEnergyTaps = 5;

int Waiting(PlayerSeat& seat) {
  if (!seat.Shown("CollectCoins")) return 0;
  const std::string t = seat.Text("CollectCoinsText");
  return t.empty() ? 0 : std::atoi(t.c_str());
}
}  // namespace

double SimRun::UnlockHours(int street) const {
  for (const SimMinute& m : minutes)
    if (Economy::MaxLocation(m.level - 1) + 1 >= street) return m.minute / 60.0;
  return -1;
}

void SimRun::WriteCsv(std::ostream& out) const {
  out << "# busker sim: strategy " << strategy << ", seed " << seed << '\n' << kHeader << '\n';
  for (const SimMinute& m : minutes)
    out << m.minute << ',' << m.level << ',' << m.location << ',' << m.coins << ',' << m.income << ','
        << m.purchases << '\n';
}

bool SimRun::ReadCsv(std::istream& in, SimRun& out, std::string& error) {
  SimRun run;
  std::string line;
  if (!std::getline(in, line) || line.rfind("# busker sim: strategy ", 0) != 0)
    return error = "not a busker sim table", false;
  {
    std::istringstream head(line.substr(23));
    std::string seed;
    std::getline(head, run.strategy, ',');
    head >> seed >> seed;
    run.seed = std::strtoull(seed.c_str(), nullptr, 10);
  }
  if (!std::getline(in, line) || line != kHeader) return error = "the table has no header line", false;
  int n = 2;
  while (std::getline(in, line)) {
    ++n;
    SimMinute m;
    char c1, c2, c3, c4, c5;
    std::istringstream row(line);
    if (!(row >> m.minute >> c1 >> m.level >> c2 >> m.location >> c3 >> m.coins >> c4 >> m.income >> c5) ||
        c1 != ',' || c2 != ',' || c3 != ',' || c4 != ',' || c5 != ',')
      return error = "line " + std::to_string(n) + " is not a row of the table", false;
    std::getline(row, m.purchases);
    run.minutes.push_back(m);
  }
  out = std::move(run);
  return true;
}

Simulation::Simulation(PlayerSeat& seat, Strategy strategy, std::uint64_t seed)
    : seat_(seat), strategy_(std::move(strategy)), random_(seed) {
  run_.strategy = strategy_.name;
  run_.seed = seed;
}

SimRun Simulation::Run(double hours, const std::function<void(double)>& progress) {
  const double end = seat_.Clock() + hours * 3600;
  nextMinute_ = seat_.Clock() + kMinute;
  lastCoins_ = seat_.Record().coins;
  const bool sessions = strategy_.session > 0;
  double sessionEnd = seat_.Clock() + (sessions ? strategy_.firstSession : end);
  // He looks at fixed moments, however long his last look took, so the
  // frame step does not change how often he plays.
  double nextLook = seat_.Clock();
  while (seat_.Clock() < end) {
    if (sessions && seat_.Clock() >= sessionEnd) {
      Away(std::min(strategy_.awaySeconds, end - seat_.Clock()));
      sessionEnd = seat_.Clock() + strategy_.session;
      nextLook = seat_.Clock();
      continue;
    }
    Act();
    nextLook = std::max(nextLook + kTick, seat_.Clock());
    seat_.Wait(nextLook - seat_.Clock());  // a frame at least
    const double before = nextMinute_;
    Sample();
    if (progress && nextMinute_ != before) progress((seat_.Clock() - (end - hours * 3600)) / (hours * 3600));
  }
  Sample();  // a run that ends while he is away still logs its last minute
  run_.last = seat_.Record();
  return run_;
}

void Simulation::Sample() {
  if (seat_.Clock() >= nextMinute_) Rows(seat_.Record(), seat_.Clock());
}

// One row per minute that has ended by `upTo`, each showing `sv`.
void Simulation::Rows(const Save& sv, double upTo) {
  while (nextMinute_ <= upTo) {
    SimMinute m;
    m.minute = static_cast<std::int32_t>(std::lround(nextMinute_ / kMinute));
    m.level = sv.level + 1;
    m.location = sv.location + 1;
    m.coins = sv.coins;
    m.income = static_cast<std::int64_t>(sv.coins) - lastCoins_ + spent_;
    m.purchases = bought_;
    run_.minutes.push_back(m);
    lastCoins_ = sv.coins;
    spent_ = 0;
    bought_.clear();
    nextMinute_ += kMinute;
  }
}

// The minutes he is away show what he left; the welcome back pays in the
// minute he returns.
void Simulation::Away(double seconds) {
  Sample();
  const Save left = seat_.Record();
  seat_.Leave(seconds);
  Rows(left, seat_.Clock() - kMinute);
}

void Simulation::Act() {
  // Interstitials are sat through; a rewarded ad he asked for is watched.
  if (seat_.AdShowing()) return seat_.WatchAd();
  if (Dialogs()) return;
  const Save sv = seat_.Record();
  if (Tutorial(sv)) return;
  if (seat_.Shown("LevelUp") && seat_.Press("LevelUp")) return;
  KeepEnergy();
  if (strategy_.tapsPassers && seat_.Clock() >= nextPasserTap_) {
    seat_.Tap("citizen");
    nextPasserTap_ = seat_.Clock() + kPasserTapEvery;
  }
  Collect();
  if (strategy_.watchesAds) Events();
  if (sv.tutorial >= TutorialStep::Energy && seat_.Clock() >= nextShop_) {
    Shop(seat_.Record());
    nextShop_ = seat_.Clock() + kShopEvery;
  }
}

void Simulation::TakeAd(const std::string& button, const std::string& otherwise) {
  if (strategy_.watchesAds && seat_.Press(button)) {
    if (seat_.AdShowing()) seat_.WatchAd();
    return;
  }
  seat_.Press(otherwise);
}

// A dialog in front of the street is answered before anything else.
bool Simulation::Dialogs() {
  // Each offer's dialog, its ad button and its plain one.
  static constexpr const char* kOffers[][3] = {
      {"RewardDialog", "Getx3", "CloseReward"},
      {"QuestionRewardDialog", "QuestionRewardBtton", "CloseQuestionReward"},
      {"AdOfferDialog", "AdOfferBtton", "CloseAdOffer"},
      {"SuperPanel", "SuperYes", "SuperNo"},
      {"AutoTapPanel", "AutoTapYesButton", "AutoTapNoButton"},
  };
  for (const auto& offer : kOffers) {
    if (!seat_.Shown(offer[0])) continue;
    TakeAd(offer[1], offer[2]);
    // An ad that could not be shown leaves the dialog up: take the plain way.
    if (seat_.Shown(offer[0])) seat_.Press(offer[2]);
    return true;
  }
  if (seat_.Shown("QuestionDialog")) {
    // From the raw twister, not a standard distribution, whose draws differ
    // between standard libraries: a seed plays the same on every build.
    seat_.Press("QuestionButton" + std::to_string(1 + random_() % 3));
    return true;
  }
  if (seat_.Shown("RateUsPanel")) return seat_.Press("RateUpNo"), true;
  return false;
}

// The guided first minutes: he does what the pointer shows.
bool Simulation::Tutorial(const Save& sv) {
  switch (sv.tutorial) {
    case TutorialStep::TapFirstCitizen:
    case TutorialStep::TapSecondCitizen:
      seat_.Tap("citizen");
      return true;
    case TutorialStep::CollectFirstCoin:
    case TutorialStep::CollectSecondCoin:
      if (seat_.Shown("CollectCoins")) seat_.Tap("cup");
      return true;
    case TutorialStep::BuyFirstSkill:
      // The pointer shows once the coins have reached the counter.
      if (sv.coins >= Economy::SkillCost(sv, 0) && seat_.Press(Strategy::TabButton(ShopTab::Skills)))
        seat_.Press("Skills[0]");
      return true;
    case TutorialStep::OpenStaff:
      seat_.Press(Strategy::TabButton(ShopTab::Personal));
      return true;
    case TutorialStep::BuyFirstStaff:
      if (sv.coins >= Economy::PersonalCost(sv, 0) && seat_.Press("Personal[0]"))
        seat_.Press(Strategy::CloseButton(ShopTab::Personal));
      return true;
    default:
      return false;
  }
}

void Simulation::KeepEnergy() {
  if (!seat_.Shown("IndicatorTap")) return;
  for (int i = 0; i < kEnergyTaps && seat_.Energy() < strategy_.energyFloor; ++i) seat_.Press("IndicatorTap");
}

void Simulation::Collect() {
  if (Waiting(seat_) >= strategy_.collectAt) seat_.Tap("cup");
}

// The timed offers he takes for an ad: the booster, auto-tap, the special
// offer and a rich passer-by.
void Simulation::Events() {
  if (seat_.Shown("BoosterPanel") && seat_.Press("BoosterPanel") && seat_.AdShowing()) return seat_.WatchAd();
  if (seat_.Shown("AutoTapButtonPanel")) seat_.Press("AutoTapButtonPanel");
  if (seat_.Shown("SpecialPanel")) seat_.Press("SpecialPanel");
  seat_.TapSuper();
}

void Simulation::Shop(const Save& sv) {
  const Strategy::Purchase p = strategy_.Next(sv);
  if (!p.valid()) return;
  if (p.price <= sv.coins) {
    Buy(p, true);
    return;
  }
  // Too dear: the tab's free item may be had for an ad.
  if (strategy_.watchesAds && seat_.Shown(Strategy::ItemButton(p) + "/3")) Buy(p, false);
}

bool Simulation::Buy(const Strategy::Purchase& p, bool paid) {
  const Save before = seat_.Record();
  if (!seat_.Press(Strategy::TabButton(p.tab))) return false;
  seat_.Press(Strategy::ItemButton(p));
  if (seat_.AdShowing()) seat_.WatchAd();
  const Save after = seat_.Record();
  // A skill, prop or look closes its tab; staff keep it open for more.
  const std::string close = Strategy::CloseButton(p.tab);
  if (seat_.Shown(close)) seat_.Press(close);
  const bool got = Strategy::LevelOf(after, p) == Strategy::LevelOf(before, p) + 1;
  if (!got) return false;
  if (paid) spent_ += p.price;
  if (!bought_.empty()) bought_ += ' ';
  bought_ += Strategy::ItemButton(p);
  return true;
}

}  // namespace busker
