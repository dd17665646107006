#include <gtest/gtest.h>

#include "core/Save.h"
#include "support/NewRecordLine.h"

namespace busker {
namespace {

TEST(SaveForm, NewRecordIsTheStoredLine) { EXPECT_EQ(SaveToJson(NewSave()), test::kNewRecordLine); }

TEST(SaveForm, EveryFieldSurvivesTheRoundTrip) {
  Save s = NewSave();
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
  EXPECT_NE(SaveToJson(s).find(R"("levelUp":true,"boosterInt":2)"), std::string::npos);
}

TEST(SaveForm, UnknownKeysIgnoredMissingOrForeignKeepTheConstructorValue) {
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
  for (const char* text : {"", "not json", "[1,2,3]", "42", R"({"coins":)"}) {
    Save s;
    EXPECT_FALSE(ParseSave(text, s)) << text;
  }
}

TEST(SaveForm, CompletenessAsksForEveryArrayAtFullLength) {
  EXPECT_TRUE(IsComplete(NewSave()));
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
