/*
 * Pins down how a Save becomes its stored text and comes back: SaveToJson has to give exact bytes,
 * ParseSave has to restore them or refuse, and IsComplete tells a full record from a partial one.
 * The tests work on plain values and launch no game. A true from ParseSave does not mean that each
 * field was read: what it could not use keeps its old value, so a caller needs IsComplete to learn
 * of absent arrays.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "core/Save.h"
#include "support/NewRecordLine.h"

namespace busker {
namespace {

TEST(SaveForm, NewRecordIsTheStoredLine) { EXPECT_EQ(SaveToJson(NewSave()), test::kNewRecordLine); }

TEST(SaveForm, EveryFieldSurvivesTheRoundTrip) {
  Save s = NewSave();
  // Index 10 is the last skill and index 5 the last of the personal, so an array cut short by one
  // entry fails the comparison.
  s.skills[10] = 10;
  s.equipments[3] = 1;
  s.improvements[9] = 2;
  s.personal[5] = 25;
  s.coins = 2147483647;
  s.level = 41;
  s.location = 5;
  s.currentLevelProgress = -3;
  s.music = false;
  s.vibro = false;
  s.questionTime = 170;
  s.questionNums = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  s.questionNum = 7;
  s.tutorial = 12;
  s.levelUp = true;
  s.boosterInt = 2;
  s.boosterTime = 1200;
  s.indTutorial = true;
  s.autoTapTime = 90;
  s.questionBool = true;
  s.autoTapBool = true;
  s.bossTutorial = 3;
  Save back;
  ASSERT_TRUE(ParseSave(SaveToJson(s), back));
  EXPECT_EQ(back, s);
  // Equality alone would also pass if writer and reader shared a wrong key, so this fragment fixes
  // the spelling, the order and the lack of spaces.
  EXPECT_NE(SaveToJson(s).find(R"("levelUp":true,"boosterInt":2)"), std::string::npos);
}

// The form is written by hand; a JSON library writing the same fields in the
// same order must give the very same bytes, whatever the numbers and however
// long the arrays.
TEST(SaveForm, WrittenAsAJsonLibraryWritesIt) {
  // ordered_json keeps the order of insertion, so these assignments must follow the order in which
  // SaveToJson writes; a plain json object would sort the keys.
  auto library = [](const Save& s) {
    nlohmann::ordered_json j;
    j["skills"] = s.skills;
    j["equipments"] = s.equipments;
    j["improvements"] = s.improvements;
    j["personal"] = s.personal;
    j["coins"] = s.coins;
    j["level"] = s.level;
    j["location"] = s.location;
    j["currentLevelProgress"] = s.currentLevelProgress;
    j["music"] = s.music;
    j["vibro"] = s.vibro;
    j["questionTime"] = s.questionTime;
    j["questionNums"] = s.questionNums;
    j["questionNum"] = s.questionNum;
    j["tutorial"] = s.tutorial;
    j["levelUp"] = s.levelUp;
    j["boosterInt"] = s.boosterInt;
    j["boosterTime"] = s.boosterTime;
    j["indTutorial"] = s.indTutorial;
    j["autoTapTime"] = s.autoTapTime;
    j["questionBool"] = s.questionBool;
    j["autoTapBool"] = s.autoTapBool;
    j["bossTutorial"] = s.bossTutorial;
    return j.dump();
  };
  auto filled = [](std::int32_t v, bool flag, std::size_t entries) {
    Save s;
    for (auto* a : {&s.skills, &s.equipments, &s.improvements, &s.personal, &s.questionNums}) a->assign(entries, v);
    for (auto* i : {&s.coins, &s.level, &s.location, &s.currentLevelProgress, &s.questionTime, &s.questionNum,
                    &s.tutorial, &s.boosterInt, &s.boosterTime, &s.autoTapTime, &s.bossTutorial})
      *i = v;
    for (auto* b : {&s.music, &s.vibro, &s.levelUp, &s.indTutorial, &s.questionBool, &s.autoTapBool}) *b = flag;
    return s;
  };
  // The lowest value has no positive counterpart in 32 bits, so a writer that negates before
  // printing digits would overflow on it.
  const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* name;
    Save record;
  };
  const Case cases[] = {
      {"a fresh record, every array absent", Save{}},
      {"a first start", NewSave()},
      {"the lowest numbers", filled(lowest, false, 16)},
      {"the highest numbers", filled(highest, true, 16)},
      {"arrays far longer than the game's", filled(-7, true, 300)},
  };
  for (const Case& c : cases) EXPECT_EQ(library(c.record), SaveToJson(c.record)) << c.name;
}

TEST(SaveForm, UnknownKeysIgnoredMissingOrForeignKeepTheConstructorValue) {
  // Starts with zeros, false flags and empty arrays, so whatever the text fails to set is still
  // recognizable afterwards.
  Save s;
  ASSERT_TRUE(ParseSave(R"({"coins":12,"extra":{"a":[1]},"music":1,"level":"3","skills":[1,"x"],"personal":[1,2,3,4,5,6]})", s));
  EXPECT_EQ(s.coins, 12);
  EXPECT_FALSE(s.music);        // 1 is not a boolean
  EXPECT_EQ(s.level, 0);        // a string is not a number
  EXPECT_TRUE(s.skills.empty());  // an array with a foreign entry is not read
  EXPECT_EQ(s.personal, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(s.questionNums.empty());
  EXPECT_EQ(s.questionTime, 0);
  EXPECT_FALSE(IsComplete(s));
}

TEST(SaveForm, UnreadableTexts) {
  // "[1,2,3]" and "42" are valid JSON but not objects; the last text breaks off after a key.
  for (const char* text : {"", "not json", "[1,2,3]", "42", R"({"coins":)"}) {
    Save s;
    EXPECT_FALSE(ParseSave(text, s)) << text;
  }
}

TEST(SaveForm, CompletenessAsksForEveryArrayAtFullLength) {
  EXPECT_TRUE(IsComplete(NewSave()));
  // One array at a time loses its last entry while the other four stay full, so a check that skips
  // an array fails at its index.
  for (int which = 0; which < 5; ++which) {
    Save s = NewSave();
    std::vector<std::int32_t>* arrays[] = {&s.skills, &s.equipments, &s.improvements, &s.personal,
                                           &s.questionNums};
    arrays[which]->pop_back();
    EXPECT_FALSE(IsComplete(s)) << which;
  }
}

}  // namespace
}  // namespace busker
