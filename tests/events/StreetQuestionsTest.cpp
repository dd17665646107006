/*
 * Plays the street questions in a running game: wait for the dialog, answer through its buttons,
 * then check the texts, the coins and the stored record. The countdown in questionTime ties the
 * tests together; a test shortens it in the record before launch or in the live save afterwards.
 * An answer either ends the question or opens a reward dialog, whose reward is taken plain or
 * through an ad. The parameterised test walks the reward paths with a table of levels and answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "events/EventsFixture.h"
#include "events/StreetQuestions.h"

namespace busker::test {
namespace {

class QuestionsTest : public EventsFixture {
 protected:
  StreetQuestions& q() { return *gc().questions; }
  bool Asked() { return Shown("QuestionDialog"); }
  bool Rewarded() { return Shown("QuestionRewardDialog"); }
  // Skips the countdown to the next question: it comes in a second.
  void Soon() { gc().sv.questionTime = 1; }
};

TEST_F(QuestionsTest, TheFirstComesTenSecondsInAndTheSituationMatchesTheOrder) {
  LaunchWith(Record());
  Seconds(9.5f);
  EXPECT_FALSE(Asked());
  Seconds(1);
  ASSERT_TRUE(Asked());
  const Save& sv = gc().sv;
  // The situation is looked up through the shuffled order, so the test holds for whichever
  // question was drawn first.
  const Question expected = Question::Situation(sv.questionNums[0]);
  EXPECT_EQ(Text("QuestionPanel/0"), expected.question);
  // The best answer's row is shuffled, yet it stays on the first button.
  EXPECT_EQ(Text("QuestionButton1/0"), expected.answer1);
  EXPECT_EQ(Text("QuestionButton2/0"), expected.answer2);
  EXPECT_EQ(Text("QuestionButton3/0"), expected.answer3);
  // Compared as a set because the shuffle may give any order; three distinct heights also prove
  // that no two buttons share a row.
  std::set<float> rows;
  for (const char* b : {"QuestionButton1", "QuestionButton2", "QuestionButton3"})
    rows.insert(Obj(b)->rect()->anchoredPosition.y);
  EXPECT_EQ(rows, (std::set<float>{-286.0f, -206.0f, -126.0f}));
  // The position is already advanced and stored while the dialog is still open, before an answer
  // is given.
  EXPECT_EQ(StoredRecord().questionNum, 1);
  // Sorted copy of the order: finding 0 to 15 in place proves that no situation is missing among
  // the first sixteen.
  std::vector<std::int32_t> order = sv.questionNums;
  std::sort(order.begin(), order.end());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST_F(QuestionsTest, TheWaitIsCountedFromTheCloseAndGrowsAfterFourInARun) {
  LaunchWith(Record());
  std::vector<std::int32_t> waits;
  for (int k = 0; k < 6; ++k) {
    // The limit lies just above the longest wait met here, 120 s; later rounds are cut short by
    // Soon().
    const float took = Until([&] { return Asked(); }, 125);
    ASSERT_GE(took, 0) << "question " << k + 1;
    if (k == 1) {
      EXPECT_NEAR(took, 120, 0.6f);  // counted from the close of the first
    }
    // The next wait is set when a question opens, so it can be read here and must be unchanged
    // five seconds later.
    waits.push_back(gc().sv.questionTime);     // the wait after this one
    Seconds(5);                                // the countdown holds while it is up
    EXPECT_EQ(gc().sv.questionTime, waits.back());
    Press("QuestionButton3");
    EXPECT_FALSE(Asked());
    // The first round is left alone so that the second question has to come after the full 120 s.
    if (k != 0) Soon();
  }
  // The first four questions set 120 s each; the fifth and sixth set 180 s.
  EXPECT_EQ(waits, (std::vector<std::int32_t>{120, 120, 120, 120, 180, 180}));
  EXPECT_TRUE(StoredRecord().questionBool);
}

TEST_F(QuestionsTest, TheSixteenthWrapsAndTheNextReshuffles) {
  Save s = Record();
  s.questionTime = 1;
  LaunchWith(s);
  std::set<int> seen;
  for (int k = 0; k < 16; ++k) {
    ASSERT_GE(Until([&] { return Asked(); }, 3), 0);
    // The dialog shows text, not a number, so the situation is found again by its question.
    // Sixteen different numbers in sixteen rounds mean no repeats.
    for (int n = 0; n < Question::kCount; ++n)
      if (Question::Situation(n).question == Text("QuestionPanel/0")) seen.insert(n);
    Press("CloseQuestion");
    Soon();
  }
  EXPECT_EQ(seen.size(), 16u);  // each once
  EXPECT_EQ(gc().sv.questionNum, 0);
  // The position has wrapped to 0 but the order is still the old one; the new shuffle is made by
  // the time the next question opens.
  const std::vector<std::int32_t> before = gc().sv.questionNums;
  ASSERT_GE(Until([&] { return Asked(); }, 3), 0);
  EXPECT_NE(gc().sv.questionNums, before);
}

// One way through question and reward. The offered and verdict texts are read only when there is a
// reward button to press, and the paid amount is the whole wallet, which starts at 0.
struct RewardCase {
  const char* name;
  int level;
  const char* answer;
  const char* take;  // the reward dialog's button, or "" for none
  const char* offered;
  const char* verdict;
  std::int32_t paid;
};
class QuestionReward : public QuestionsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(QuestionReward, PaysWhatTheAnswerEarns) {
  const RewardCase& c = GetParam();
  Save s = Record(10, 0);
  s.level = c.level;
  s.questionTime = 1;
  LaunchReady(s);
  ASSERT_GE(Until([&] { return Asked(); }, 3), 0);
  Press(c.answer);
  EXPECT_FALSE(Asked());
  // A bad answer has an empty button name: no reward dialog is expected, and the wallet stays at
  // 0.
  if (*c.take) {
    ASSERT_TRUE(Rewarded());
    EXPECT_EQ(Text("QuestionRewardPanel/0"), c.offered);
    EXPECT_EQ(Text("QuestionRewardPanel/7"), c.verdict);
    if (std::string(c.take) == "ad") {
      Press("QuestionRewardBtton");
      ASSERT_TRUE(sdk->showing());
      EndAd(true);
    } else {
      Press(c.take);
    }
  }
  EXPECT_FALSE(Rewarded());
  EXPECT_FALSE(q().questionOpened);
  EXPECT_EQ(gc().sv.coins, c.paid);
  EXPECT_EQ(StoredRecord().coins, c.paid);
  EXPECT_EQ(Text("CoinText"), GameController::ReturnNum(c.paid));
  // Paid once: a late ad reward finds nothing left to pay.
  gc().GetRewardQuestion();
  EXPECT_EQ(gc().sv.coins, c.paid);
}
// A perfect answer earns 100 times level plus one, a good one half of that, and a finished ad
// triples it: at level 4 a good answer gives 500 / 2 = 250, with the ad 750.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuestionReward,
    ::testing::Values(RewardCase{"PerfectAtLevel0", 0, "QuestionButton1", "CloseQuestionReward", "100",
                                 "Perfect answer!", 100},
                      RewardCase{"PerfectTripled", 0, "QuestionButton1", "ad", "100", "Perfect answer!", 300},
                      RewardCase{"GoodAtLevel0", 0, "QuestionButton2", "CloseQuestionReward", "50",
                                 "Good answer!", 50},
                      RewardCase{"PerfectAtLevel4", 4, "QuestionButton1", "CloseQuestionReward", "500",
                                 "Perfect answer!", 500},
                      RewardCase{"GoodAtLevel4Tripled", 4, "QuestionButton2", "ad", "250", "Good answer!", 750},
                      RewardCase{"BadAnswer", 4, "QuestionButton3", "", "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestionsTest, AnAdClosedEarlyLeavesTheRewardToTakeOnce) {
  Save s = Record(10, 0);
  s.questionTime = 1;
  LaunchReady(s);
  ASSERT_GE(Until([&] { return Asked(); }, 3), 0);
  Press("QuestionButton1");
  Press("QuestionRewardBtton");
  // An ad ended without its reward pays nothing and keeps the dialog open, so the plain 100 can
  // still be taken.
  EndAd(false);
  EXPECT_TRUE(Rewarded());
  EXPECT_EQ(gc().sv.coins, 0);
  Press("CloseQuestionReward");
  EXPECT_EQ(gc().sv.coins, 100);
}

TEST_F(QuestionsTest, AQuestionDueWhileAnotherDialogIsUpWaitsForItToClose) {
  Save s = Record();
  s.questionTime = 1;
  LaunchWith(s);
  Obj("SuperPanel")->SetActive(true);
  // The question falls due after about one second, so four of these five seconds test the waiting.
  Seconds(5);
  EXPECT_FALSE(Asked());
  Obj("SuperPanel")->SetActive(false);
  Seconds(1.5f);
  EXPECT_TRUE(Asked());
}

TEST_F(QuestionsTest, BeforeTheEnergyStepNoQuestionComesAndAfterItTheFirstTakesTenSeconds) {
  // A game that reaches the energy step in this run (a launch at step 8
  // starts the questions at once).
  Save s = Record(7);
  s.indTutorial = false;
  LaunchWith(s);
  gc().sv.tutorial = 8;
  gc().ClosePanel();
  ASSERT_TRUE(Shown("Finger4"));
  // Three times the ten-second delay, so a countdown running too early would show.
  Seconds(30);
  EXPECT_FALSE(Asked());
  // The cap of 30 presses turns a step that does not finish into a failed assertion below instead
  // of an endless loop. The local record serves as the loop's flag.
  for (int i = 0; i < 30 && !s.indTutorial; ++i) {
    Press("IndicatorTap");
    s.indTutorial = gc().sv.indTutorial;
  }
  ASSERT_TRUE(gc().sv.indTutorial);
  Seconds(9.5f);
  EXPECT_FALSE(Asked());
  Seconds(1);
  EXPECT_TRUE(Asked());
}

}  // namespace
}  // namespace busker::test
