/*
 * Chooses what a simulated player buys next, working from a Save record and the Economy formulas.
 * Next gathers the unlocked items through Open, then either takes the cheapest one he can pay now
 * or tries purchases on copies of the record and compares what they do to MeanCoin. The record
 * passed in stays unchanged; the caller does the buying, with the button names built at the end.
 */
#include "sim/Strategy.h"

#include "core/Economy.h"

namespace busker {

namespace {
constexpr double kHour = 3600;

// Constness follows S: a const Save yields a read-only list, while After passes its own copy and
// gets one it can write to.
template <class S>
auto& LevelsOf(S& sv, ShopTab tab) {
  switch (tab) {
    case ShopTab::Skills: return sv.skills;
    case ShopTab::Equipments: return sv.equipments;
    case ShopTab::Improvements: return sv.improvements;
    default: return sv.personal;
  }
}

std::int32_t PriceOf(const Save& sv, ShopTab tab, std::int32_t k) {
  switch (tab) {
    case ShopTab::Skills: return Economy::SkillCost(sv, k);
    case ShopTab::Equipments: return Economy::EquipmentsCost(k);
    case ShopTab::Improvements: return Economy::ImprovementsCost(k);
    default: return Economy::PersonalCost(sv, k);
  }
}

constexpr ShopTab kBuyingTabs[] = {ShopTab::Skills, ShopTab::Equipments, ShopTab::Improvements,
                                   ShopTab::Personal};
}  // namespace

bool Strategy::Named(const std::string& name, Strategy& out) {
  Strategy s;
  s.name = name;
  if (name == "greedy") {
    // Spends each coin as soon as it can and never watches an ad.
    s.buying = Buying::Cheapest;
  } else if (name == "value") {
    s.buying = Buying::BestValue;
    s.energyFloor = 0.5f;
    s.watchesAds = true;
  } else if (name == "tapper") {
    s.buying = Buying::Cheapest;
    s.energyFloor = 0.9f;
    s.collectAt = 3;
    s.tapsPassers = true;
    s.watchesAds = true;
  } else if (name == "idle") {
    // Plays the first minutes as anyone does, then looks in four times a day.
    s.buying = Buying::Cheapest;
    s.firstSession = 0.5 * kHour;
    s.session = 300;
    // The session is taken out of the six hours so that visits start six hours apart: 21600 - 300
    // = 21300 seconds away.
    s.awaySeconds = 6 * kHour - s.session;
  } else {
    return false;
  }
  out = s;
  return true;
}

std::vector<std::string> Strategy::Names() { return {"greedy", "value", "tapper", "idle"}; }

std::vector<Strategy::Purchase> Strategy::Open(const Save& sv) {
  std::vector<Purchase> open;
  for (ShopTab tab : kBuyingTabs) {
    const auto& levels = LevelsOf(sv, tab);
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(GameCatalogue::Items(tab).size()); ++k) {
      // A record may list fewer items than the catalogue; those it lacks are passed over, which
      // also keeps After's unchecked index in range.
      if (static_cast<std::size_t>(k) >= levels.size() || levels[k] >= GameCatalogue::MaxLevel(tab)) continue;
      bool unlocked = true;
      if (tab != ShopTab::Personal)
        for (std::int32_t c = 0; c < 3; ++c)
          unlocked = unlocked && Economy::Contdition(sv, static_cast<std::int32_t>(tab), k, c);
      if (unlocked) open.push_back({tab, k, PriceOf(sv, tab, k)});
    }
  }
  return open;
}

double Strategy::MeanCoin(const Save& sv) {
  double sum = 0;
  int n = 0;
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(sv.skills.size()); ++k) {
    // Unlearned skills stay out of both sum and count, so a new one joins at its own worth: coins
    // of 4 and 6 average 5, and a third worth 2 brings that down to 4.
    if (sv.skills[k] <= 0) continue;
    sum += Economy::CoinCost(sv, Economy::PoseOfSkill(k), 1);
    ++n;
  }
  // With no performance he rests, and a resting coin is what he earns.
  if (n == 0) return Economy::CoinCost(sv, PlayerPose::sit, 1);
  return sum / n;
}

Save Strategy::After(const Save& sv, const Purchase& p) {
  Save s = sv;
  LevelsOf(s, p.tab)[static_cast<std::size_t>(p.item)] += 1;
  return s;
}

std::int32_t Strategy::LevelOf(const Save& sv, const Purchase& p) {
  const auto& levels = LevelsOf(sv, p.tab);
  return static_cast<std::size_t>(p.item) < levels.size() ? levels[static_cast<std::size_t>(p.item)] : 0;
}

Strategy::Purchase Strategy::Next(const Save& sv) const {
  const std::vector<Purchase> open = Open(sv);
  Purchase best;
  if (buying == Buying::Cheapest) {
    for (const Purchase& p : open)
      if (p.price <= sv.coins && (!best.valid() || p.price < best.price)) best = p;
    return best;
  }
  // An item of many levels is judged by its best run of levels from here:
  // a new performance lowers the average until it has a few levels.
  const double now = MeanCoin(sv);
  double bestRatio = 0;
  for (const Purchase& p : open) {
    Save after = sv;
    double cost = 0;
    // Buys level after level on a copy, each priced from the record the last one left. Steps
    // costing 100 and 150 with gains of -1 and 2 over `now` score nothing at first, then 2 / 250 =
    // 0.008. The run ends at the top level, where NextLevel returns an invalid purchase.
    for (Purchase step = p; step.valid(); step = NextLevel(after, step)) {
      cost += step.price;
      after = After(after, step);
      const double gain = MeanCoin(after) - now;
      if (gain > 0 && gain / cost > bestRatio) {
        bestRatio = gain / cost;
        // Keeps the first level with its own price, not the cost of the run; the levels after it
        // are judged anew on the next call.
        best = p;
      }
    }
  }
  return best;
}

Strategy::Purchase Strategy::NextLevel(const Save& sv, const Purchase& p) {
  if (LevelOf(sv, p) >= GameCatalogue::MaxLevel(p.tab)) return {};
  return {p.tab, p.item, PriceOf(sv, p.tab, p.item)};
}

std::string Strategy::TabButton(ShopTab tab) {
  return "OpenPanel(" + std::to_string(static_cast<int>(tab)) + ")";
}

std::string Strategy::ItemButton(const Purchase& p) {
  // Indexed by the tab's number, so the order here must match the values of ShopTab.
  static const char* names[] = {"Skills", "Equipments", "Improvements", "Personal"};
  return std::string(names[static_cast<int>(p.tab)]) + "[" + std::to_string(p.item) + "]";
}

std::string Strategy::CloseButton(ShopTab tab) {
  static const char* panels[] = {"SkillsPanel", "EquipmentsPanel", "ImprovementsPanel", "PersonalPanel"};
  return std::string(panels[static_cast<int>(tab)]) + "/ClosePanel";
}

}  // namespace busker
