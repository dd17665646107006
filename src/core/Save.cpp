#include "core/Save.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace busker {

Save NewSave() {
  Save s;
  s.skills.assign(Save::kSkills, 0);
  s.equipments.assign(Save::kEquipments, 0);
  s.improvements.assign(Save::kImprovements, 0);
  s.personal.assign(Save::kPersonal, 0);
  s.questionNums.resize(Save::kQuestions);
  for (std::size_t i = 0; i < Save::kQuestions; ++i) s.questionNums[i] = static_cast<std::int32_t>(i);
  s.coins = 80;
  s.music = true;
  s.vibro = true;
  s.questionTime = 10;
  return s;
}

namespace {

// The stored form is written by hand: it is short, its key order is fixed and
// it is written on every caught coin.
void Key(std::string& out, const char* k) {
  out += '"';
  out += k;
  out += "\":";
}
void Int(std::string& out, const char* k, std::int32_t v) {
  Key(out, k);
  out += std::to_string(v);
  out += ',';
}
void Bool(std::string& out, const char* k, bool v) {
  Key(out, k);
  out += v ? "true" : "false";
  out += ',';
}
void Array(std::string& out, const char* k, const std::vector<std::int32_t>& v) {
  Key(out, k);
  out += '[';
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(v[i]);
  }
  out += "],";
}

bool AsInt32(const nlohmann::json& e, std::int32_t& v) {
  if (!e.is_number_integer()) return false;
  if (e.is_number_unsigned()) {
    auto u = e.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  auto x = e.get<std::int64_t>();
  if (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max())
    return false;
  v = static_cast<std::int32_t>(x);
  return true;
}
void ReadInt(const nlohmann::json& j, const char* k, std::int32_t& v) {
  if (auto it = j.find(k); it != j.end()) AsInt32(*it, v);
}
void ReadBool(const nlohmann::json& j, const char* k, bool& v) {
  auto it = j.find(k);
  if (it != j.end() && it->is_boolean()) v = it->get<bool>();
}
void ReadArray(const nlohmann::json& j, const char* k, std::vector<std::int32_t>& v) {
  auto it = j.find(k);
  if (it == j.end() || !it->is_array()) return;
  std::vector<std::int32_t> read;
  read.reserve(it->size());
  for (auto& e : *it) {
    std::int32_t x = 0;
    if (!AsInt32(e, x)) return;  // an array with a foreign entry counts as absent
    read.push_back(x);
  }
  v = std::move(read);
}

}  // namespace

std::string SaveToJson(const Save& s) {
  std::string out;
  out.reserve(512);
  out += '{';
  Array(out, "skills", s.skills);
  Array(out, "equipments", s.equipments);
  Array(out, "improvements", s.improvements);
  Array(out, "personal", s.personal);
  Int(out, "coins", s.coins);
  Int(out, "level", s.level);
  Int(out, "location", s.location);
  Int(out, "currentLevelProgress", s.currentLevelProgress);
  Bool(out, "music", s.music);
  Bool(out, "vibro", s.vibro);
  Int(out, "questionTime", s.questionTime);
  Array(out, "questionNums", s.questionNums);
  Int(out, "questionNum", s.questionNum);
  Int(out, "tutorial", s.tutorial);
  Bool(out, "levelUp", s.levelUp);
  Int(out, "boosterInt", s.boosterInt);
  Int(out, "boosterTime", s.boosterTime);
  Bool(out, "indTutorial", s.indTutorial);
  Int(out, "autoTapTime", s.autoTapTime);
  Bool(out, "questionBool", s.questionBool);
  Bool(out, "autoTapBool", s.autoTapBool);
  Int(out, "bossTutorial", s.bossTutorial);
  out.back() = '}';
  return out;
}

bool ParseSave(const std::string& text, Save& out) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return false;
  ReadArray(j, "skills", out.skills);
  ReadArray(j, "equipments", out.equipments);
  ReadArray(j, "improvements", out.improvements);
  ReadArray(j, "personal", out.personal);
  ReadInt(j, "coins", out.coins);
  ReadInt(j, "level", out.level);
  ReadInt(j, "location", out.location);
  ReadInt(j, "currentLevelProgress", out.currentLevelProgress);
  ReadBool(j, "music", out.music);
  ReadBool(j, "vibro", out.vibro);
  ReadInt(j, "questionTime", out.questionTime);
  ReadArray(j, "questionNums", out.questionNums);
  ReadInt(j, "questionNum", out.questionNum);
  ReadInt(j, "tutorial", out.tutorial);
  ReadBool(j, "levelUp", out.levelUp);
  ReadInt(j, "boosterInt", out.boosterInt);
  ReadInt(j, "boosterTime", out.boosterTime);
  ReadBool(j, "indTutorial", out.indTutorial);
  ReadInt(j, "autoTapTime", out.autoTapTime);
  ReadBool(j, "questionBool", out.questionBool);
  ReadBool(j, "autoTapBool", out.autoTapBool);
  ReadInt(j, "bossTutorial", out.bossTutorial);
  return true;
}

bool IsComplete(const Save& s) {
  return s.skills.size() >= Save::kSkills && s.equipments.size() >= Save::kEquipments &&
         s.improvements.size() >= Save::kImprovements && s.personal.size() >= Save::kPersonal &&
         s.questionNums.size() >= Save::kQuestions;
}

}  // namespace busker
