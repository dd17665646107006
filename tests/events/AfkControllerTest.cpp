/*
 * Checks what the game pays for time spent away, and how the moment of leaving is stored. That
 * moment lives in the preferences under "at" as AFKTime's JSON: a pause or a quit writes it, and a
 * launch or a return measures the absence from it against the fake clock. The tests either plant a
 * value there before LaunchWith() or go through Away(), then read the offer from the reward dialog
 * and the coins after it is closed.
 */
#include <gtest/gtest.h>

#include "events/AFKTime.h"
#include "events/AfkController.h"
#include "events/EventsFixture.h"

namespace busker::test {
namespace {

class AfkTest : public EventsFixture {
 protected:
  AfkController& afk() { return *gc().gameObject()->GetComponent<AfkController>(); }
  bool Offered() { return gc().welcomeBackOpened && Shown("RewardPanel"); }
  // The amount offered, after checking the dialog shows it.
  std::int32_t Offer() {
    EXPECT_EQ(Text("RewardPanel/0"), "+" + GameController::ReturnNum(gc().levelRewardCost));
    // The -1 matches AwayCase::offer, so a missing dialog fails a comparison of amounts and cannot
    // pass for a payout of zero.
    return Offered() ? gc().levelRewardCost : -1;
  }
  // The app goes to the background, the clock moves, the app comes back.
  void Away(std::int64_t seconds) {
    // The order matters: the pause has to record the old time before the clock moves, or there is
    // no absence to measure on the return. The frame afterwards lets the dialog come up.
    afk().OnApplicationPause(true);
    clock->Set(clock->Now() + seconds);
    afk().OnApplicationPause(false);
    Frames(1);
  }
};

TEST(AFKTimeForm, StoresSixNumbersUnderDate) {
  // The base is noon UTC on 5 January 2026, and 3661 s is one hour, one minute and one second,
  // hence 13, 1, 1 at the end of the array.
  const AFKTime t = AFKTime::At(1767614400 + 3661);
  EXPECT_EQ(t.ToJson(), R"({"date":[2026,1,5,13,1,1]})");
  AFKTime back;
  ASSERT_TRUE(AFKTime::FromJson(t.ToJson(), back));
  EXPECT_EQ(back.Seconds(), 1767614400 + 3661);
  EXPECT_FALSE(AFKTime::FromJson(R"({"date":[2026,1,5]})", back));
  EXPECT_FALSE(AFKTime::FromJson("not json", back));
}

struct AwayCase {
  const char* name;
  int level;
  std::int64_t seconds;
  std::int32_t offer;  // -1 for no dialog
};
class AfkAway : public AfkTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(AfkAway, OffersForTheTimeAwayUpToTheCap) {
  const AwayCase& c = GetParam();
  Save s = Record();
  s.level = c.level;
  LaunchWith(s);
  // Makes sure the launch itself offered nothing, so a dialog seen below belongs to the absence
  // under test.
  ASSERT_FALSE(Offered());
  Away(c.seconds);
  EXPECT_EQ(Offered(), c.offer >= 0);
  if (c.offer >= 0) {
    EXPECT_EQ(Offer(), c.offer);
  }
}
// At level 0 three hours earn the full 1000 and a day earns no more. Shorter times fit a
// proportional share cut to a whole number: 81 * 1000 / 10800 = 7.5, so 7. Half a minute is too
// short for a dialog. At level 5 eight hours and forty years both give 2666, so the cap rises with
// the level.
INSTANTIATE_TEST_SUITE_P(
    Absences, AfkAway,
    ::testing::Values(AwayCase{"HalfAMinute", 0, 30, -1}, AwayCase{"EightyOneSeconds", 0, 81, 7},
                      AwayCase{"ThreeHoursAtLevel0", 0, 3 * 3600, 1000},
                      AwayCase{"ADayAtLevel0", 0, 86400, 1000},
                      AwayCase{"EightHoursAtLevel5", 5, 8 * 3600, 2666},
                      AwayCase{"ClockSetBackAnHour", 5, -3600, -1},
                      // The clock moved by hand while the game was away: by
                      // years, back to 1970, or past what 32 bits of seconds hold.
                      AwayCase{"FortyYearsLater", 5, 40LL * 365 * 86400, 2666},
                      AwayCase{"BackToTheEpoch", 5, -1767614400, -1},  // from the start clock to 1970
                      AwayCase{"ACenturyLaterAtTheTopLevel", 2147483647, 100LL * 365 * 86400, 198841072}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AfkTest, ALaunchEightHoursAfterTheQuitOffersTheWelcomeBack) {
  Save s = Record();
  s.level = 5;
  // Planted before the launch, since the launch is what reads it.
  prefs->SetString("at", AFKTime::At(kStart - 8 * 3600).ToJson());
  LaunchWith(s);
  ASSERT_TRUE(Offered());
  EXPECT_EQ(Offer(), 2666);
  Press("CloseReward");
  EXPECT_EQ(gc().sv.coins, 80 + 2666);
}

TEST_F(AfkTest, AQuitStoresTheTimeTheNextLaunchCountsFrom) {
  LaunchWith(Record());
  clock->Set(kStart + 100);
  afk().OnApplicationQuit();
  EXPECT_EQ(prefs->GetString("at", ""), AFKTime::At(kStart + 100).ToJson());
}

TEST_F(AfkTest, AReturnReportedWithTheLaunchPaysTheAbsenceOnce) {
  prefs->SetString("at", AFKTime::At(kStart - 3 * 3600).ToJson());
  LaunchWith(Record());
  ASSERT_TRUE(Offered());
  // A launch and a return can both report one absence. Neither a second report with the dialog
  // open nor one after collecting may add to the 1000.
  afk().OnApplicationPause(false);  // the same absence again: the dialog stays as it is
  EXPECT_TRUE(Offered());
  Press("CloseReward");
  EXPECT_EQ(gc().sv.coins, 80 + 1000);
  afk().OnApplicationPause(false);  // reported after it was collected
  Frames(1);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(gc().sv.coins, 80 + 1000);
  Away(3 * 3600);  // a new absence is paid again
  EXPECT_EQ(Offer(), 1000);
}

TEST_F(AfkTest, AClockSetBackNeitherPaysNorCountsTheSameHoursTwice) {
  LaunchWith(Record());
  Away(-3600);  // left at 12:00, back at 11:00
  EXPECT_FALSE(Offered());
  afk().OnApplicationPause(true);  // leaves at 11:00 by the clock
  // Leaving at 11:00 does not overwrite the later 12:00 already stored. Otherwise setting the
  // clock back and forth would pay for the same hours again: 13:00 would count as two hours and
  // not one.
  EXPECT_EQ(prefs->GetString("at", ""), AFKTime::At(kStart).ToJson());
  clock->Set(kStart + 3600);
  afk().OnApplicationPause(false);
  Frames(1);
  EXPECT_EQ(Offer(), 333);  // one hour since 12:00, not two since 11:00
}

struct BadAt {
  const char* name;
  const char* stored;
};
class AfkBadAt : public AfkTest, public ::testing::WithParamInterface<BadAt> {};

TEST_P(AfkBadAt, AStoredTimeThatIsNoDatePaysNothingUntilTheNextLeave) {
  prefs->SetString("at", GetParam().stored);
  LaunchWith(Record());
  EXPECT_FALSE(Offered());
  // A stored value that cannot be read is refused on a return just as at launch. The next leave
  // replaces it with a valid time, after which absences pay normally.
  afk().OnApplicationPause(false);
  EXPECT_FALSE(Offered());
  Away(3 * 3600);
  EXPECT_EQ(Offer(), 1000);
}
// The first three hold six whole numbers, so it is the ranges that must reject them and not the
// count; the last is no JSON at all.
INSTANTIATE_TEST_SUITE_P(Stored, AfkBadAt,
                         ::testing::Values(BadAt{"ThirtiethOfFebruary", R"({"date":[2026,2,30,1,1,1]})"},
                                           BadAt{"HourTwentyFour", R"({"date":[2026,1,5,24,0,0]})"},
                                           BadAt{"MonthZero", R"({"date":[2026,0,5,1,0,0]})"},
                                           BadAt{"NotARecord", "yesterday"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AfkTest, NothingIsStoredOrOfferedBeforeTheFifthStep) {
  prefs->SetString("at", AFKTime::At(kStart - 86400).ToJson());
  LaunchWith(Record(4));
  EXPECT_FALSE(prefs->HasKey("at"));  // a restarted tutorial forgets it
  Away(86400);
  EXPECT_FALSE(Offered());
}

TEST_F(AfkTest, NeverLeftBeforeCountsAsLongAgo) {
  // A missing key is treated differently from an unreadable one: it pays the full three-hour
  // amount, where an unreadable one pays nothing.
  prefs->DeleteKey("at");
  LaunchWith(Record());
  EXPECT_EQ(Offer(), 1000);
}

}  // namespace
}  // namespace busker::test
