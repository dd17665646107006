/*
 * Computes the price and progression tables through the Economy functions and prints them as one
 * JSON object or as aligned text. The prices that depend on levels are asked of a fresh save whose
 * levels are set just before each call, so no stored game is read or changed. The text form cuts
 * the tables by level into blocks of ten, and its header and value rows use the same column widths
 * so that they line up.
 */
#include "app/BalanceCommand.h"

#include <iomanip>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Economy.h"
#include "core/Save.h"

namespace busker {

namespace {

// skills is indexed by skill, then level. equipments and improvements are indexed by item, the
// other three by level.
struct Tables {
  std::vector<std::vector<std::int32_t>> skills;
  std::vector<std::int32_t> equipments, improvements, personal, levelProgressMax, maxLocation;
};

Tables Compute() {
  Tables t;
  Save sv = NewSave();
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(Save::kSkills); ++k) {
    std::vector<std::int32_t> row;
    for (std::int32_t level = 0; level < 10; ++level) {
      sv.skills[k] = level;
      row.push_back(Economy::SkillCost(sv, k));
    }
    // Back to 0, so that the next skill is not priced with this one still at level 9.
    sv.skills[k] = 0;
    t.skills.push_back(row);
  }
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(Save::kEquipments); ++k)
    t.equipments.push_back(Economy::EquipmentsCost(k));
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(Save::kImprovements); ++k)
    t.improvements.push_back(Economy::ImprovementsCost(k));
  // Only item 0 is priced; the printed table presents the result as that of any item.
  for (std::int32_t level = 0; level < 25; ++level) {
    sv.personal[0] = level;
    t.personal.push_back(Economy::PersonalCost(sv, 0));
  }
  for (std::int32_t level = 0; level < 50; ++level) {
    t.levelProgressMax.push_back(Economy::LevelProgressMax(level));
    t.maxLocation.push_back(Economy::MaxLocation(level));
  }
  return t;
}

// The width holds for one output only and is set again for each value, while left and right stay
// in force until changed.
void Row(std::ostream& out, const std::string& head, const std::vector<std::int32_t>& v) {
  out << std::left << std::setw(14) << head << std::right;
  for (auto x : v) out << std::setw(9) << x;
  out << '\n';
}

// Both ends are printed: 0 to 9 gives ten columns.
void Header(std::ostream& out, const std::string& head, int from, int to) {
  out << std::left << std::setw(14) << head << std::right;
  for (int i = from; i <= to; ++i) out << std::setw(9) << i;
  out << '\n';
}

// Returns at most n entries, fewer at the end of v; from must not lie past that end. With 25
// entries, from 20 and n 10 give entries 20 to 24.
std::vector<std::int32_t> Slice(const std::vector<std::int32_t>& v, std::size_t from, std::size_t n) {
  return {v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(std::min(v.size(), from + n))};
}

}  // namespace

int RunBalance(bool json, std::ostream& out) {
  const Tables t = Compute();
  if (json) {
    nlohmann::ordered_json j;
    j["skills"] = t.skills;
    j["equipments"] = t.equipments;
    j["improvements"] = t.improvements;
    j["personal"] = t.personal;
    j["levelProgressMax"] = t.levelProgressMax;
    j["maxLocation"] = t.maxLocation;
    out << j.dump() << '\n';
    return 0;
  }

  out << "Skill prices (price of the next level)\n";
  Header(out, "skill \\ level", 0, 9);
  for (std::size_t k = 0; k < t.skills.size(); ++k) Row(out, "skill " + std::to_string(k), t.skills[k]);

  out << "\nEquipment and improvement prices\n";
  Header(out, "item", 0, 9);
  Row(out, "equipment", t.equipments);
  Row(out, "improvement", t.improvements);

  out << "\nPersonal prices (any item, by its level)\n";
  for (std::size_t from = 0; from < t.personal.size(); from += 10) {
    // The last block may be short: for 25 levels and from 20 this is min(25, 30) - 1 = 24.
    int last = static_cast<int>(std::min(t.personal.size(), from + 10)) - 1;
    Header(out, "level", static_cast<int>(from), last);
    Row(out, "price", Slice(t.personal, from, 10));
  }

  out << "\nLevel bar size and highest unlocked location, by level (from 0)\n";
  for (std::size_t from = 0; from < t.levelProgressMax.size(); from += 10) {
    // No clamp is needed while the table holds a multiple of ten levels, now 50. maxLocation is
    // filled in the same loop, so it has the same length.
    Header(out, "level", static_cast<int>(from), static_cast<int>(from) + 9);
    Row(out, "bar size", Slice(t.levelProgressMax, from, 10));
    Row(out, "max location", Slice(t.maxLocation, from, 10));
  }
  return 0;
}

}  // namespace busker
