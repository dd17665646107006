#include "core/Economy.h"

#include <cmath>
#include <cstdio>
#include <limits>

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

std::int32_t FloorToInt(float f) {
  double d = std::floor(static_cast<double>(f));
  if (d >= static_cast<double>(Economy::kIntMax)) return Economy::kIntMax;
  if (d <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(d);
}

constexpr PlayerPose kSkillPose[11] = {
    PlayerPose::dance,      PlayerPose::guitar, PlayerPose::sport,  PlayerPose::juggle,
    PlayerPose::sing,       PlayerPose::soccer, PlayerPose::meditation, PlayerPose::violin,
    PlayerPose::parkour,    PlayerPose::gymnastics, PlayerPose::mime};
constexpr std::int32_t kIncomeFactor[11] = {5, 5, 6, 10, 12, 24, 40, 40, 60, 80, 80};

// Requirements of the first three tabs: {personal item, minimum} for
// requirements 0 and 1, a minimum record level for requirement 2; -1 = none.
struct Requirement {
  std::int32_t item0, min0, item1, min1, level;
};
constexpr Requirement kSkillReq[11] = {
    {-1, 0, -1, 0, -1}, {0, 2, -1, 0, -1},  {1, 3, -1, 0, -1},  {4, 5, -1, 0, -1},
    {2, 3, 3, 3, -1},   {1, 6, 5, 6, 9},    {1, 10, 0, 10, 14}, {3, 10, 5, 10, 19},
    {1, 15, 0, 15, 24}, {1, 20, 5, 20, 29}, {4, 20, 3, 20, 39}};
constexpr Requirement kEquipmentReq[10] = {
    {2, 2, -1, 0, -1},  {5, 2, -1, 0, -1},  {1, 2, 5, 2, -1},   {4, 5, -1, 0, -1},
    {0, 5, -1, 0, 9},   {0, 7, 4, 6, 14},   {1, 10, 3, 5, 19},  {0, 10, 5, 10, 24},
    {1, 10, 3, 10, 29}, {5, 25, 0, 25, 39}};
constexpr Requirement kImprovementReq[10] = {
    {-1, 0, -1, 0, -1}, {-1, 0, -1, 0, -1}, {-1, 0, -1, 0, -1}, {-1, 0, -1, 0, -1},
    {5, 10, -1, 0, 9},  {3, 15, -1, 0, 14}, {4, 15, -1, 0, 19}, {5, 15, -1, 0, 24},
    {2, 15, -1, 0, 29}, {0, 15, -1, 0, 39}};

}  // namespace

std::int32_t Economy::SatAdd(std::int32_t a, std::int32_t b) {
  return ClampToInt(static_cast<std::int64_t>(a) + b);
}

std::int32_t Economy::BasePrice(std::int32_t n) {
  const std::int64_t k = n;
  return ClampToInt(50 * k * k + 150 * k + 200);
}

// Near the top of the range the next multiple of 5 is past it: the price
// stays at kIntMax instead of wrapping negative.
std::int32_t Economy::RoundUpTo5(std::int32_t a) {
  std::int32_t r = a % 5;
  return r == 0 ? a : ClampToInt(static_cast<std::int64_t>(a) - r + 5);
}

std::int32_t Economy::SkillCost(const Save& sv, std::int32_t num) {
  std::int32_t level = At(sv.skills, num);
  float b = static_cast<float>(BasePrice(num));
  float p = PowF(1.4f, level);
  float prod = p * b;
  std::int32_t a = FloorToInt(prod);
  if (num == 0 && level == 0) return 100;
  return RoundUpTo5(a);
}

std::int32_t Economy::EquipmentsCost(std::int32_t num) { return RoundUpTo5(BasePrice(num)); }
std::int32_t Economy::ImprovementsCost(std::int32_t num) { return RoundUpTo5(BasePrice(num)); }

std::int32_t Economy::PersonalCostAtLevel(std::int32_t level) {
  float x = 50.0f;
  for (std::int32_t i = 0; i < level; ++i) x = x * (i < 20 ? 1.4f : 1.7f);
  return RoundUpTo5(FloorToInt(x));
}

std::int32_t Economy::PersonalCost(const Save& sv, std::int32_t num) {
  return PersonalCostAtLevel(At(sv.personal, num));
}

std::int32_t Economy::SkillOfPose(PlayerPose pose) {
  for (std::int32_t k = 0; k < 11; ++k)
    if (kSkillPose[k] == pose) return k;
  return -1;
}

PlayerPose Economy::PoseOfSkill(std::int32_t skill) {
  return (skill >= 0 && skill < 11) ? kSkillPose[skill] : PlayerPose::stay;
}

std::int32_t Economy::IncomeFactor(std::int32_t skill) {
  return (skill >= 0 && skill < 11) ? kIncomeFactor[skill] : 0;
}

std::int32_t Economy::CoinCost(const Save& sv, PlayerPose pose, std::int32_t citizenNum) {
  std::int64_t p = 0;
  if (std::int32_t k = SkillOfPose(pose); k >= 0)
    p = static_cast<std::int64_t>(kIncomeFactor[k]) * At(sv.skills, k);

  // The lowest-numbered owned item decides, not the most valuable one.
  std::int64_t imp = 0;
  const auto& im = sv.improvements;
  if (Owned(im, 0) || Owned(im, 1) || Owned(im, 2) || Owned(im, 3)) imp = 5;
  else if (Owned(im, 4)) imp = 10;
  else if (Owned(im, 5) || Owned(im, 6) || Owned(im, 7) || Owned(im, 8) || Owned(im, 9)) imp = 15;

  std::int64_t eq = 0;
  const auto& e = sv.equipments;
  if (Owned(e, 0) || Owned(e, 1)) eq = 2;
  else if (Owned(e, 2)) eq = 4;
  else if (Owned(e, 3) || Owned(e, 4)) eq = 5;
  else if (Owned(e, 5)) eq = 13;
  else if (Owned(e, 6)) eq = 15;
  else if (Owned(e, 7) || Owned(e, 8)) eq = 20;
  else if (Owned(e, 9)) eq = 50;

  std::int64_t s = 0;
  for (std::int32_t v : sv.personal) s += v;

  std::int64_t booster = sv.boosterInt > 0 ? 2 : 1;
  return ClampToInt((p + 5LL * citizenNum + imp + eq + s + 5) * booster);
}

std::int32_t Economy::LevelProgressMax(std::int32_t level) {
  float p = PowF(1.1f, level);
  return FloorToInt(12.0f * p);
}

std::int32_t Economy::MaxLocation(std::int32_t level) {
  if (level < 4) return 0;
  if (level < 9) return 1;
  if (level < 19) return 2;
  if (level < 29) return 3;
  if (level < 39) return 4;
  return 5;
}

bool Economy::Contdition(const Save& sv, std::int32_t type, std::int32_t itemNum,
                         std::int32_t conditionNum) {
  const Requirement* table = nullptr;
  std::int32_t count = 0;
  if (type == 0) table = kSkillReq, count = 11;
  else if (type == 1) table = kEquipmentReq, count = 10;
  else if (type == 2) table = kImprovementReq, count = 10;
  if (!table || itemNum < 0 || itemNum >= count) return true;
  const Requirement& r = table[itemNum];
  switch (conditionNum) {
    case 0: return r.item0 < 0 || At(sv.personal, r.item0) >= r.min0;
    case 1: return r.item1 < 0 || At(sv.personal, r.item1) >= r.min1;
    case 2: return r.level < 0 || sv.level >= r.level;
    default: return true;
  }
}

std::string Economy::ReturnNum(std::int32_t n) {
  char buf[48];
  const char* suffix = nullptr;
  float v = 0;
  if (n > 999999999) v = static_cast<float>(n) / 1e9f, suffix = "b";
  else if (n > 999999) v = static_cast<float>(n) / 1e6f, suffix = "m";
  else if (n >= 1000) v = static_cast<float>(n) / 1e3f, suffix = "k";
  if (!suffix) return std::to_string(n);
  std::snprintf(buf, sizeof buf, "%.2f%s", static_cast<double>(v), suffix);
  return buf;
}

std::string Economy::GetTimeString(std::int32_t sec) {
  std::int32_t m = sec / 60;
  std::int32_t s = sec - 60 * m;
  char buf[32];
  if (s < 0)
    std::snprintf(buf, sizeof buf, "%d:-%02d", m, -s);
  else
    std::snprintf(buf, sizeof buf, "%d:%02d", m, s);
  return buf;
}

}  // namespace busker
