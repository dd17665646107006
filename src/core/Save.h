#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace busker {

// The player's whole progress, kept by the game controller in `sv` and stored
// in full as JSON under "sv4" after every change. A plain record: the
// constructor leaves every number at 0, every flag false and every array
// absent (empty); a new game is filled in by NewSave(). The field order is the
// key order of the stored form and must not change.
struct Save {
  std::vector<std::int32_t> skills;        // 11 entries, level 0..10 each
  std::vector<std::int32_t> equipments;    // 10 entries, >0 owned
  std::vector<std::int32_t> improvements;  // 10 entries, >0 owned
  std::vector<std::int32_t> personal;      // 6 entries, level 0..25 each
  std::int32_t coins = 0;
  std::int32_t level = 0;  // counted from 0, shown as level + 1
  std::int32_t location = 0;
  std::int32_t currentLevelProgress = 0;
  bool music = false;
  bool vibro = false;
  std::int32_t questionTime = 0;
  std::vector<std::int32_t> questionNums;  // 16 entries, a permutation of 0..15
  std::int32_t questionNum = 0;
  std::int32_t tutorial = 0;
  bool levelUp = false;
  std::int32_t boosterInt = 0;
  std::int32_t boosterTime = 0;
  bool indTutorial = false;
  std::int32_t autoTapTime = 0;
  bool questionBool = false;
  bool autoTapBool = false;
  std::int32_t bossTutorial = 0;

  static constexpr std::size_t kSkills = 11;
  static constexpr std::size_t kEquipments = 10;
  static constexpr std::size_t kImprovements = 10;
  static constexpr std::size_t kPersonal = 6;
  static constexpr std::size_t kQuestions = 16;
  static constexpr std::int32_t kMaxSkillLevel = 10;
  static constexpr std::int32_t kMaxPersonalLevel = 25;
  static constexpr std::int32_t kLocations = 6;

  bool operator==(const Save&) const = default;
};

// The PrefsStore key the record is stored under.
inline constexpr const char* kRecordKey = "sv4";

// The record of a first start.
Save NewSave();

// The stored form: one JSON object, no white space, keys in field order.
std::string SaveToJson(const Save& s);

// Reads the stored form into `out`, which should be a fresh record. Unknown
// keys are ignored; a missing key, or one whose value has the wrong type,
// keeps the value already in `out`. False when the text is not a JSON object.
bool ParseSave(const std::string& text, Save& out);

// What reading a stored record found. `readable` is false when the text is not
// a JSON object; `tutorialStated` is false when "tutorial" is missing or not a
// whole number, which leaves the record unfit to decide whether it is an early
// game. `fixed` names, in field order, the fields that were present but had
// the wrong type or lay outside their range and were set to a value the game
// can use: numbers clamped into range (a fraction cut to its whole part),
// anything else the constructor's value; `questionNums` that are not a
// permutation become 0..15 again. Arrays longer than the game's count are cut.
struct SaveReading {
  bool readable = false;
  bool tutorialStated = false;
  std::vector<std::string> fixed;
};

// Reads the stored form into `out` (a fresh record) as ParseSave does, but
// brings every present field into the range the game relies on and says what
// it had to change.
SaveReading ReadStoredSave(const std::string& text, Save& out);

// Whether every array is there and at least as long as the game indexes it.
bool IsComplete(const Save& s);

}  // namespace busker
