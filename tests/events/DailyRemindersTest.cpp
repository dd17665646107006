/*
 * Checks the two daily notifications that a launch schedules, id 1 for ten in the morning and id 2
 * for eight in the evening. LaunchAt() sets the fake clock and starts the game, and the tests then
 * read the pending notifications for their delay, repeat and text. The position in the rotation of
 * texts is kept in the preferences under "notification", which carries it from one launch to the
 * next.
 */
#include <gtest/gtest.h>

#include "events/DailyReminders.h"
#include "events/EventsFixture.h"
#include "events/NotificationController.h"
#include "platform/LocalClock.h"

namespace busker::test {
namespace {

class RemindersTest : public EventsFixture {
 protected:
  // Launches at a local time of 5 January 2026, or at a whole date and time.
  void LaunchAt(const std::string& time) {
    std::int64_t t = 0;
    // A bare time such as "09:00:00" has exactly eight characters and gets the default date in
    // front; anything longer is taken as a full date and time.
    ASSERT_TRUE(LocalClock::Parse(time.size() > 8 ? time : "2026-01-05T" + time, t));
    clock->Set(t);
    // Puts the last leave at the launch itself, so no absence is counted and no welcome-back
    // dialog joins in.
    prefs->SetString("at", AFKTime::At(t).ToJson());
    LaunchWith(Record());
  }
  const Notifications::Scheduled* Reminder(int id) {
    // The list is copied into the member so that the returned pointer outlives this call. The next
    // call replaces the copy, so use the pointer at once and do not keep it.
    for (const auto& n : schedule_ = notifications->List())
      if (n.id == id) return &n;
    return nullptr;
  }
  std::int64_t InMs(int id) {
    const auto* n = Reminder(id);
    // The -1 marks a missing reminder and cannot match an expected delay, all of which are
    // positive.
    return n ? (n->fireAt - clock->Now()) * 1000 : -1;
  }

 private:
  std::vector<Notifications::Scheduled> schedule_;
};

struct DelayCase {
  const char* name;
  const char* time;
  std::int64_t morningMs, eveningMs;
};
class ReminderDelay : public RemindersTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ReminderDelay, EachLaunchSchedulesTheNextTenAndEightOClock) {
  LaunchAt(GetParam().time);
  EXPECT_EQ(notifications->clears, 1);
  ASSERT_EQ(notifications->List().size(), 2u);
  EXPECT_EQ(InMs(1), GetParam().morningMs);
  EXPECT_EQ(InMs(2), GetParam().eveningMs);
  for (int id : {1, 2}) {
    EXPECT_EQ(Reminder(id)->repeatSeconds, 86400);
    EXPECT_EQ(Reminder(id)->channel, "default");
    EXPECT_EQ(Reminder(id)->icon, "app_icon");
    EXPECT_EQ(Reminder(id)->title, ctx.app.settings.productName);
  }
}
// From 09:00 it is one hour to ten and eleven to eight in the evening. At ten sharp the morning
// one moves a full day on, so the next time must lie strictly ahead. From 21:30 both fall on the
// next day, 12.5 and 22.5 hours away. One second before midnight adds that second to the ten and
// twenty hours.
INSTANTIATE_TEST_SUITE_P(Times, ReminderDelay,
                         ::testing::Values(DelayCase{"NineOClock", "09:00:00", 3600000, 39600000},
                                           DelayCase{"TenOClockSharp", "10:00:00", 86400000, 36000000},
                                           DelayCase{"HalfPastNineAtNight", "21:30:00", 45000000, 81000000},
                                           // A clock set to the epoch or to the last second it holds.
                                           DelayCase{"AtTheEpoch", "1970-01-01T00:00:00", 36000000, 72000000},
                                           DelayCase{"LastSecondOf2199", "2199-12-31T23:59:59", 36001000, 72001000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemindersTest, TheTextsRotateByTwoALaunchAndSurviveRestarts) {
  ctx.app.settings.productName = "Street Star";
  LaunchAt("12:00:00");
  EXPECT_EQ(Reminder(1)->text, "Come back to improve your Tramp");
  EXPECT_EQ(Reminder(2)->text, "Let\u2019s make some money with a bum!");
  EXPECT_EQ(Reminder(1)->title, "Street Star");
  EXPECT_EQ(prefs->GetInt("notification", -1), 2);

  // With seven texts, index 6 is the last: the morning takes it, the evening wraps round to 0, and
  // the stored position becomes (6 + 2) % 7 = 1.
  prefs->SetInt("notification", 6);  // the fourth launch
  gc().SetupNorification();
  EXPECT_EQ(Reminder(1)->text, "Do you wanna feel like a tramp?");
  EXPECT_EQ(Reminder(2)->text, "Come back to improve your Tramp");
  EXPECT_EQ(prefs->GetInt("notification", -1), 1);
  EXPECT_EQ(notifications->List().size(), 2u);  // replaced, not added
}

TEST(ReminderTexts, EveryIndexOutsideTheTableGivesTheLast) {
  DailyReminders r;
  const char* expected[] = {"Come back to improve your Tramp",
                            "Let\u2019s make some money with a bum!",
                            "Your offline income is waiting for you",
                            "One homeless guy is waiting for your help!",
                            "Come back to get your offline profits",
                            "This friendly tramp waits you to have a beer",
                            "Do you wanna feel like a tramp?"};
  for (int i = 0; i < 7; ++i) {
    r.notificationNum = i;
    EXPECT_EQ(r.GetNotificationText(), expected[i]) << i;
  }
  // An index below or beyond the table falls back to the last text, so a damaged stored number
  // still yields a message.
  for (int i : {-1, 9, 1000}) {
    r.notificationNum = i;
    EXPECT_EQ(r.GetNotificationText(), expected[6]) << i;
  }
  NotificationController sample;
  sample.notificationNum = 3;
  EXPECT_EQ(sample.GetNotificationText(), "One homeless guy is waiting for you help!");
}

}  // namespace
}  // namespace busker::test
