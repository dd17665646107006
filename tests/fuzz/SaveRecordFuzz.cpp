// The stored record as the game reads it at start: any text under "sv4"
// must read without a fault, into a record the game can use, and the record
// written back must read as itself with nothing left to mend.
#include "core/Save.h"
#include "fuzz/FuzzCheck.h"

using namespace busker;

// Reads the same text with the plain and the careful reader, checks the ranges of the mended
// record, then writes and reads it once more.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string text = FuzzText(data, size);

  Save plain = NewSave();
  bool parsed = ParseSave(text, plain);

  // Both readers start from an equal new record, so the text is the one difference that can reach
  // the result.
  Save s = NewSave();
  SaveReading r = ReadStoredSave(text, s);
  FuzzCheck(r.readable == parsed, "the careful reader and the plain one agree on what is a record");
  if (!r.readable) {
    FuzzCheck(s == NewSave(), "an unreadable text leaves the record untouched");
    return 0;
  }
  // Accepts a list shorter than the count, even an empty one, but not a longer one; each value
  // must lie in 0 to hi, both ends included.
  auto within = [](const std::vector<std::int32_t>& v, std::size_t count, std::int32_t hi) {
    if (v.size() > count) return false;
    for (std::int32_t x : v)
      if (x < 0 || x > hi) return false;
    return true;
  };
  FuzzCheck(within(s.skills, Save::kSkills, Save::kMaxSkillLevel), "skills within 0..10");
  FuzzCheck(within(s.personal, Save::kPersonal, Save::kMaxPersonalLevel), "personal within 0..25");
  FuzzCheck(within(s.equipments, Save::kEquipments, 1) && within(s.improvements, Save::kImprovements, 1),
            "equipment and improvements within 0..1");
  // Question numbers are indices, so the highest allowed is the count less one, 15 for 16
  // questions.
  FuzzCheck(within(s.questionNums, Save::kQuestions, Save::kQuestions - 1), "question numbers within 0..15");
  FuzzCheck(s.coins >= 0 && s.level >= 0 && s.currentLevelProgress >= 0 && s.questionTime >= 0 &&
                s.tutorial >= 0 && s.boosterTime >= 0 && s.autoTapTime >= 0 && s.bossTutorial >= 0,
            "no amount negative");
  FuzzCheck(s.location >= 0 && s.location < Save::kLocations, "location within 0..5");
  FuzzCheck(s.boosterInt >= 0 && s.boosterInt <= 2, "booster stage within 0..2");
  FuzzCheck(s.questionNum >= 0 && s.questionNum < static_cast<std::int32_t>(Save::kQuestions),
            "question position within 0..15");

  // The second pass starts from the mended record: an entry in the fixed list here would mean that
  // the first reading left something out of range or that writing damaged it.
  const std::string written = SaveToJson(s);
  Save again = NewSave();
  SaveReading r2 = ReadStoredSave(written, again);
  FuzzCheck(r2.readable && r2.tutorialStated && r2.fixed.empty(), "the written record reads with nothing to mend");
  FuzzCheck(again == s, "the written record reads back as itself");
  // Comparing the texts as well catches a difference in writing that equal records would hide.
  FuzzCheck(SaveToJson(again) == written, "writing is stable");
  return 0;
}
