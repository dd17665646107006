/*
 * Works out what things cost, what a coin is worth and what is unlocked, from the record and the
 * catalogue tables, keeping no state between calls. Skill and staff prices grow in float, are
 * floored by FloorToInt and end in RoundUpTo5; prop and look prices go there straight from
 * BasePrice. Levels looked up by index go through At, so a short array reads as level 0. Integer
 * sums are widened to 64 bits and clamped on the way out, so large totals stop at the int limits.
 */
#include "core/Economy.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/GameCatalogue.h"

namespace busker {

namespace {

// Entry k of an array, 0 when the array is shorter (a damaged record).
std::int32_t At(const std::vector<std::int32_t>& v, std::int32_t k) {
  return (k >= 0 && static_cast<std::size_t>(k) < v.size()) ? v[k] : 0;
}
bool Owned(const std::vector<std::int32_t>& v, std::int32_t k) { return At(v, k) > 0; }

float PowF(float base, std::int32_t exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

std::int32_t ClampToInt(std::int64_t v) {
  if (v > Economy::kIntMax) return Economy::kIntMax;
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Converting a float outside the int range is undefined, so the limits are tested first. The test
// is in double because kIntMax has no exact float.
std::int32_t FloorToInt(float f) {
  double d = std::floor(static_cast<double>(f));
  if (d >= static_cast<double>(Economy::kIntMax)) return Economy::kIntMax;
  if (d <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(d);
}

// The bonus per coin of a tab whose lowest-numbered owned item decides.
std::int64_t FirstOwnedBonus(ShopTab tab, const std::vector<std::int32_t>& owned) {
  const auto& items = GameCatalogue::Items(tab);
  // With the hat (item 0, bonus 5) and the beard (item 5, bonus 15) both owned, the loop stops at
  // the hat and gives 5.
  for (std::size_t k = 0; k < items.size(); ++k)
    if (Owned(owned, static_cast<std::int32_t>(k))) return items[k].income;
  return 0;
}

}  // namespace

std::int32_t Economy::SatAdd(std::int32_t a, std::int32_t b) {
  return ClampToInt(static_cast<std::int64_t>(a) + b);
}

// Gives 200, 400, 700 and 1100 for items 0 to 3.
std::int32_t Economy::BasePrice(std::int32_t n) {
  const std::int64_t k = n;
  return ClampToInt(50 * k * k + 150 * k + 200);
}

// Near the top of the range the next multiple of 5 is past it: the price
// stays at kIntMax instead of wrapping negative.
std::int32_t Economy::RoundUpTo5(std::int32_t a) {
  // 203 leaves 3 and becomes 205, while 200 stays as it is.
  std::int32_t r = a % 5;
  return r == 0 ? a : ClampToInt(static_cast<std::int64_t>(a) - r + 5);
}

std::int32_t Economy::SkillCost(const Save& sv, std::int32_t num) {
  std::int32_t level = At(sv.skills, num);
  float b = static_cast<float>(BasePrice(num));
  float p = PowF(1.4f, level);
  float prod = p * b;
  std::int32_t a = FloorToInt(prod);
  // The very first skill level has a fixed price of 100 in place of the 200 the formula gives.
  // Elsewhere the price grows 1.4 times per level: skill 1 at level 2 is 400 * 1.96, about 784,
  // rounded up to 785.
  if (num == 0 && level == 0) return 100;
  return RoundUpTo5(a);
}

std::int32_t Economy::EquipmentsCost(std::int32_t num) { return RoundUpTo5(BasePrice(num)); }
std::int32_t Economy::ImprovementsCost(std::int32_t num) { return RoundUpTo5(BasePrice(num)); }

std::int32_t Economy::PersonalCostAtLevel(std::int32_t level) {
  float x = 50.0f;
  // Multiplied step by step, so float rounding builds up along the way; a single power could land
  // on another price. Level 0 costs 50 and level 1 costs 70; the steeper 1.7 first counts in the
  // price at level 21.
  for (std::int32_t i = 0; i < level; ++i) x = x * (i < 20 ? 1.4f : 1.7f);
  return RoundUpTo5(FloorToInt(x));
}

std::int32_t Economy::PersonalCost(const Save& sv, std::int32_t num) {
  return PersonalCostAtLevel(At(sv.personal, num));
}

std::int32_t Economy::SkillOfPose(PlayerPose pose) {
  const auto& skills = GameCatalogue::Items(ShopTab::Skills);
  for (std::size_t k = 0; k < skills.size(); ++k)
    if (skills[k].pose == pose) return static_cast<std::int32_t>(k);
  return -1;
}

PlayerPose Economy::PoseOfSkill(std::int32_t skill) {
  const CatalogueItem* item = GameCatalogue::Item(ShopTab::Skills, skill);
  return item ? item->pose : PlayerPose::stay;
}

std::int32_t Economy::IncomeFactor(std::int32_t skill) {
  const CatalogueItem* item = GameCatalogue::Item(ShopTab::Skills, skill);
  return item ? item->income : 0;
}

std::int32_t Economy::CoinCost(const Save& sv, PlayerPose pose, std::int32_t citizenNum) {
  std::int64_t p = 0;
  // A rest pose has no skill and adds nothing here, but the coin still earns the other parts.
  if (std::int32_t k = SkillOfPose(pose); k >= 0) p = static_cast<std::int64_t>(IncomeFactor(k)) * At(sv.skills, k);

  // The lowest-numbered owned item decides, not the most valuable one.
  const std::int64_t imp = FirstOwnedBonus(ShopTab::Improvements, sv.improvements);
  const std::int64_t eq = FirstOwnedBonus(ShopTab::Equipments, sv.equipments);

  std::int64_t s = 0;
  for (std::int32_t v : sv.personal) s += v;

  std::int64_t booster = sv.boosterInt > 0 ? 2 : 1;
  // Dancing at level 3 (15) for citizen number 2 (10), with the hat (5), the dog (2), staff levels
  // adding up to 4 and the fixed 5, makes 41, or 82 with the booster on.
  return ClampToInt((p + 5LL * citizenNum + imp + eq + s + 5) * booster);
}

std::int32_t Economy::LevelProgressMax(std::int32_t level) {
  // The bar grows by a tenth per level and is floored: 12, 13, 14 for levels 0 to 2.
  float p = PowF(1.1f, level);
  return FloorToInt(12.0f * p);
}

std::int32_t Economy::MaxLocation(std::int32_t level) {
  std::int32_t best = 0;
  const auto& places = GameCatalogue::Locations();
  for (std::size_t k = 0; k < places.size(); ++k)
    if (level >= places[k].unlockLevel) best = static_cast<std::int32_t>(k);
  return best;
}

namespace {

// The item's needs, or none: staff and the map have no requirements.
const ItemNeeds* NeedsOf(std::int32_t type, std::int32_t itemNum) {
  if (type < 0 || type > static_cast<std::int32_t>(ShopTab::Improvements)) return nullptr;
  const CatalogueItem* item = GameCatalogue::Item(static_cast<ShopTab>(type), itemNum);
  return item ? &item->needs : nullptr;
}

// Soccer's needs {1, 6, 5, 6, 9} read as staff 1 at level 6, staff 5 at level 6 and record level
// 9.
bool Meets(const Save& sv, const ItemNeeds& r, NeedKind kind) {
  switch (kind) {
    case NeedKind::FirstStaff: return r.staff0 < 0 || At(sv.personal, r.staff0) >= r.min0;
    case NeedKind::SecondStaff: return r.staff1 < 0 || At(sv.personal, r.staff1) >= r.min1;
    case NeedKind::Level: return r.level < 0 || sv.level >= r.level;
    default: return true;
  }
}

}  // namespace

bool Economy::Contdition(const Save& sv, std::int32_t type, std::int32_t itemNum,
                         std::int32_t conditionNum) {
  const ItemNeeds* r = NeedsOf(type, itemNum);
  // An item outside its tab has no needs and an unknown condition number passes, so true does not
  // prove that the item exists.
  return !r || Meets(sv, *r, static_cast<NeedKind>(conditionNum));
}

bool Economy::Unlocked(const Save& sv, ShopTab tab, std::int32_t itemNum) {
  const ItemNeeds* r = NeedsOf(static_cast<std::int32_t>(tab), itemNum);
  return !r || (Meets(sv, *r, NeedKind::FirstStaff) &&
                (tab == ShopTab::Improvements || Meets(sv, *r, NeedKind::SecondStaff)) &&
                Meets(sv, *r, NeedKind::Level));
}

std::string Economy::ReturnNum(std::int32_t n) {
  char buf[48];
  const char* suffix = nullptr;
  float v = 0;
  // Below 1000, negatives included, the number is printed plain; 1000 becomes "1.00k" and 1234567
  // becomes "1.23m".
  if (n > 999999999) v = static_cast<float>(n) / 1e9f, suffix = "b";
  else if (n > 999999) v = static_cast<float>(n) / 1e6f, suffix = "m";
  else if (n >= 1000) v = static_cast<float>(n) / 1e3f, suffix = "k";
  if (!suffix) return std::to_string(n);
  // Two decimals exactly as "%.2f" prints them, without printf's cost: the
  // shop repaints its prices for every coin that lands.
  auto end = std::to_chars(buf, buf + sizeof buf - 2, static_cast<double>(v), std::chars_format::fixed, 2).ptr;
  return std::string(buf, end) + suffix;
}

std::string Economy::GetTimeString(std::int32_t sec) {
  std::int32_t m = sec / 60;
  std::int32_t s = sec - 60 * m;
  char buf[32];
  // Division truncates towards zero, so a negative time leaves negative seconds. They are negated
  // and given their own sign to keep two digits: -5 prints "0:-05", and 125 prints "2:05".
  if (s < 0)
    std::snprintf(buf, sizeof buf, "%d:-%02d", m, -s);
  else
    std::snprintf(buf, sizeof buf, "%d:%02d", m, s);
  return buf;
}

}  // namespace busker
