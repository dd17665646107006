/*
 * Turns the player's record into JSON text and back. SaveToJson fills one buffer through Writer,
 * which pairs the nth Field call with the nth entry of kKeys, so the two orders must agree. There
 * are two ways back: ParseSave keeps the value already in the record when a stored one has the
 * wrong type, while ReadStoredSave uses Reader to force present fields into range and note which
 * ones changed. Neither fills in a missing array, which is what IsComplete is there to find.
 */
#include "core/Save.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

namespace busker {

// Every array gets its full length, so the result passes IsComplete. Fields not set here keep the
// 0 or false of the constructor.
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
// it is written on every caught coin. The keys, in field order, come with
// their quotes and colons spelt out beforehand, and the text goes straight into one buffer
// sized for the longest values, so a save makes one allocation and no string
// is measured or grown on the way.
constexpr std::string_view kKeys[] = {
    "{\"skills\":",        ",\"equipments\":",  ",\"improvements\":", ",\"personal\":",
    ",\"coins\":",         ",\"level\":",       ",\"location\":",     ",\"currentLevelProgress\":",
    ",\"music\":",         ",\"vibro\":",       ",\"questionTime\":", ",\"questionNums\":",
    ",\"questionNum\":",   ",\"tutorial\":",    ",\"levelUp\":",      ",\"boosterInt\":",
    ",\"boosterTime\":",   ",\"indTutorial\":", ",\"autoTapTime\":",  ",\"questionBool\":",
    ",\"autoTapBool\":",   ",\"bossTutorial\":",
};
// One value per key, 22 in all; a new field needs a key here and a Field call at the same position
// in SaveToJson.
constexpr std::size_t kValues = std::size(kKeys);
constexpr std::size_t kKeysLength = [] {
  std::size_t n = 0;
  for (auto k : kKeys) n += k.size();
  return n;
}();
// The longest a single value may take: a number ("-2147483648"), and more
// than a boolean or the brackets of an array.
constexpr std::size_t kValueChars = 11;

// Checks no bounds: the buffer must already hold the longest text, and Field may be called at most
// kValues times, or it reads past kKeys.
class Writer {
 public:
  explicit Writer(char* at) : p_(at) {}
  // The next field's key, then its value.
  template <class T>
  void Field(const T& v) {
    // The key text brings its own opening brace or comma, so no separator is written here.
    std::memcpy(p_, kKeys[next_].data(), kKeys[next_].size());
    p_ += kKeys[next_++].size();
    Put(v);
  }
  // Closes the object; the text ends where this points.
  char* Close() {
    *p_++ = '}';
    return p_;
  }

 private:
  // std::to_chars adds no terminator and ignores the locale. It cannot run out of room, as
  // kValueChars fits the longest 32-bit number.
  void Put(std::int32_t v) { p_ = std::to_chars(p_, p_ + kValueChars, v).ptr; }
  void Put(bool v) {
    std::string_view word = v ? "true" : "false";
    std::memcpy(p_, word.data(), word.size());
    p_ += word.size();
  }
  void Put(const std::vector<std::int32_t>& v) {
    *p_++ = '[';
    // The comma goes before every entry but the first: 0 and 3 give [0,3], and an empty array
    // gives [].
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) *p_++ = ',';
      Put(v[i]);
    }
    *p_++ = ']';
  }

  char* p_;
  std::size_t next_ = 0;
};

// Leaves `v` alone when it returns false. The unsigned case comes first because the library counts
// unsigned numbers as integers too, and a huge one read as signed could turn negative. So
// 2147483648 is refused, and so is 3.0, which is stored as a float.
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
// The result of AsInt32 is dropped on purpose: a value that does not fit simply leaves `v` as it
// was.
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
  // Collected aside first, so a bad entry halfway through cannot leave `v` half replaced.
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
  // A full record has 11 + 10 + 10 + 6 + 16 = 53 entries, so 53 * 12 = 636 characters are set
  // aside for them, besides 22 * 11 = 242 for the values.
  const std::size_t entries =
      s.skills.size() + s.equipments.size() + s.improvements.size() + s.personal.size() + s.questionNums.size();
  // Every key, every value at its longest, each array entry with its comma,
  // and the closing brace.
  std::string out(kKeysLength + kValues * kValueChars + entries * (kValueChars + 1) + 1, '\0');
  // The writer keeps a raw pointer into `out`, which must not be resized until Close has returned.
  Writer w(out.data());
  w.Field(s.skills);
  w.Field(s.equipments);
  w.Field(s.improvements);
  w.Field(s.personal);
  w.Field(s.coins);
  w.Field(s.level);
  w.Field(s.location);
  w.Field(s.currentLevelProgress);
  w.Field(s.music);
  w.Field(s.vibro);
  w.Field(s.questionTime);
  w.Field(s.questionNums);
  w.Field(s.questionNum);
  w.Field(s.tutorial);
  w.Field(s.levelUp);
  w.Field(s.boosterInt);
  w.Field(s.boosterTime);
  w.Field(s.indTutorial);
  w.Field(s.autoTapTime);
  w.Field(s.questionBool);
  w.Field(s.autoTapBool);
  w.Field(s.bossTutorial);
  // Cuts off the unused tail, whose zero bytes would otherwise be part of the text.
  out.resize(static_cast<std::size_t>(w.Close() - out.data()));
  return out;
}

bool ParseSave(const std::string& text, Save& out) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, broken text gives a discarded value, which is not an object either, so
  // this one test covers both cases.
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

namespace {

// Brings one stored value into lo..hi; false when it had to change it.
bool Clamped(const nlohmann::json& e, std::int32_t lo, std::int32_t hi, std::int32_t fallback,
             std::int32_t& v) {
  // `lo` must not be negative, since it is compared as unsigned below. The upper bound is tested
  // before the cast, so the narrowing cannot wrap: with 0..10, 14 becomes 10 and reports false.
  if (e.is_number_unsigned()) {
    auto u = e.get<std::uint64_t>();
    v = u > static_cast<std::uint64_t>(hi) ? hi : std::max(lo, static_cast<std::int32_t>(u));
    return u >= static_cast<std::uint64_t>(lo) && u <= static_cast<std::uint64_t>(hi);
  }
  // The parser stores whole numbers from 0 up as unsigned, so parsed text gets here only with
  // negative ones: -3 in 0..10 becomes 0.
  if (e.is_number_integer()) {
    auto x = e.get<std::int64_t>();
    v = static_cast<std::int32_t>(std::clamp<std::int64_t>(x, lo, hi));
    return x >= lo && x <= hi;
  }
  if (e.is_number_float()) {
    // JSON holds no NaN or infinity, so the value is finite here.
    double d = std::trunc(e.get<double>());
    // Clamped while still a double, because casting one beyond the 32-bit range is undefined. Even
    // 3.0 reports false, as the stored form holds whole numbers only.
    v = static_cast<std::int32_t>(std::clamp<double>(d, lo, hi));
    return false;
  }
  v = fallback;
  return false;
}

// Holds references to the parsed object and the result, so both must outlive it. Names land in
// `fixed` in the order of the calls, at most one per call.
class Reader {
 public:
  Reader(const nlohmann::json& j, SaveReading& r) : j_(j), r_(r) {}

  void Int(const char* k, std::int32_t& v, std::int32_t lo = 0,
           std::int32_t hi = std::numeric_limits<std::int32_t>::max()) {
    auto it = j_.find(k);
    if (it == j_.end()) return;
    if (!Clamped(*it, lo, hi, 0, v)) r_.fixed.push_back(k);
  }
  void Bool(const char* k, bool& v) {
    auto it = j_.find(k);
    if (it == j_.end()) return;
    if (it->is_boolean()) v = it->get<bool>();
    else r_.fixed.push_back(k), v = false;
  }
  // A missing array stays absent (the record is then incomplete); a present
  // one is read entry by entry so that one bad entry costs only itself.
  void Array(const char* k, std::vector<std::int32_t>& v, std::size_t count, std::int32_t hi) {
    auto it = j_.find(k);
    if (it == j_.end()) return;
    if (!it->is_array()) {
      r_.fixed.push_back(k);
      return;
    }
    // Too many entries are reported, too few are not; a short array stays short.
    bool ok = it->size() <= count;
    v.clear();
    for (std::size_t i = 0; i < it->size() && i < count; ++i) {
      std::int32_t x = 0;
      // Clamped stands before `ok` so that it still runs after an earlier bad entry; the other way
      // round, all later entries would become 0. With a limit of 10, [3, 12, "x"] reads as 3, 10,
      // 0 and the key is noted once.
      ok = Clamped((*it)[i], 0, hi, 0, x) && ok;
      v.push_back(x);
    }
    if (!ok) r_.fixed.push_back(k);
  }
  void Permutation(const char* k, std::vector<std::int32_t>& v) {
    auto it = j_.find(k);
    if (it == j_.end()) return;
    std::vector<std::int32_t> read;
    // The right length, every entry in range and none seen twice together mean that each number
    // occurs exactly once.
    bool ok = it->is_array() && it->size() == Save::kQuestions;
    if (ok) {
      std::vector<bool> seen(Save::kQuestions, false);
      for (auto& e : *it) {
        std::int32_t x = 0;
        // The range tests must come before `seen[x]`, which they keep inside its bounds.
        if (!AsInt32(e, x) || x < 0 || x >= static_cast<std::int32_t>(Save::kQuestions) || seen[x]) {
          ok = false;
          break;
        }
        seen[x] = true;
        read.push_back(x);
      }
    }
    // A single bad entry costs the whole order; the loop also overwrites the entries read before
    // it.
    if (!ok) {
      read.resize(Save::kQuestions);
      for (std::size_t i = 0; i < Save::kQuestions; ++i) read[i] = static_cast<std::int32_t>(i);
      r_.fixed.push_back(k);
    }
    v = std::move(read);
  }

 private:
  const nlohmann::json& j_;
  SaveReading& r_;
};

}  // namespace

SaveReading ReadStoredSave(const std::string& text, Save& out) {
  SaveReading r;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return r;
  r.readable = true;
  // Owned flags are held to 0 or 1, so a stored 3 becomes 1 and is noted.
  constexpr std::int32_t kOne = 1;
  Reader rd(j, r);
  rd.Array("skills", out.skills, Save::kSkills, Save::kMaxSkillLevel);
  rd.Array("equipments", out.equipments, Save::kEquipments, kOne);
  rd.Array("improvements", out.improvements, Save::kImprovements, kOne);
  rd.Array("personal", out.personal, Save::kPersonal, Save::kMaxPersonalLevel);
  rd.Int("coins", out.coins);
  rd.Int("level", out.level);
  rd.Int("location", out.location, 0, Save::kLocations - 1);
  rd.Int("currentLevelProgress", out.currentLevelProgress);
  rd.Bool("music", out.music);
  rd.Bool("vibro", out.vibro);
  rd.Int("questionTime", out.questionTime);
  rd.Permutation("questionNums", out.questionNums);
  rd.Int("questionNum", out.questionNum, 0, static_cast<std::int32_t>(Save::kQuestions) - 1);
  // Checked before the Reader sees it: a fraction or text here leaves `out.tutorial` alone and is
  // not named in `fixed`. A negative whole number still counts as stated and is raised to 0.
  auto tutorial = j.find("tutorial");
  r.tutorialStated = tutorial != j.end() && tutorial->is_number_integer();
  if (r.tutorialStated) rd.Int("tutorial", out.tutorial);
  rd.Bool("levelUp", out.levelUp);
  rd.Int("boosterInt", out.boosterInt, 0, 2);
  rd.Int("boosterTime", out.boosterTime);
  rd.Bool("indTutorial", out.indTutorial);
  rd.Int("autoTapTime", out.autoTapTime);
  rd.Bool("questionBool", out.questionBool);
  rd.Bool("autoTapBool", out.autoTapBool);
  rd.Int("bossTutorial", out.bossTutorial);
  return r;
}

// Looks at lengths only, not values. Longer arrays pass, since ParseSave does not cut them.
bool IsComplete(const Save& s) {
  return s.skills.size() >= Save::kSkills && s.equipments.size() >= Save::kEquipments &&
         s.improvements.size() >= Save::kImprovements && s.personal.size() >= Save::kPersonal &&
         s.questionNums.size() >= Save::kQuestions;
}

}  // namespace busker
