/*
 * Schedules, replaces and cancels reminders in a temporary folder, and reads the file back through
 * the static Read to see what really reached the disk. Going through Read rather than the live
 * object shows that each change is saved at once, without waiting for the destructor.
 */
#include "backends/desktop/FileNotifications.h"

#include <gtest/gtest.h>

#include <fstream>

#include "backends/TempFolder.h"

namespace busker {
namespace {

// Only the id, text and time vary between tests; the repeat is one day in seconds.
Notifications::Scheduled Reminder(int id, const std::string& text, std::int64_t at) {
  Notifications::Scheduled n;
  n.id = id;
  n.channel = "default";
  n.icon = "app_icon";
  n.title = "busker";
  n.text = text;
  n.fireAt = at;
  n.repeatSeconds = 86400;
  return n;
}

// Compares every field that Reminder fills in, so a field lost in saving is noticed.
bool Same(const Notifications::Scheduled& a, const Notifications::Scheduled& b) {
  return a.id == b.id && a.channel == b.channel && a.icon == b.icon && a.title == b.title && a.text == b.text &&
         a.fireAt == b.fireAt && a.repeatSeconds == b.repeatSeconds;
}

TEST(FileNotifications, ScheduleSurvivesAndReadsBack) {
  TempFolder dir;
  // The curly apostrophe in UTF-8 and the quotes in the next text check that JSON escaping keeps
  // them intact.
  auto morning = Reminder(1, "Let\xE2\x80\x99s make some money with a bum!", 1700000000);
  auto evening = Reminder(2, "Come back \"now\"", 1700036000);
  {
    FileNotifications n(dir.str());
    n.ClearAll();
    n.Schedule(morning);
    n.Schedule(evening);
  }
  auto listed = FileNotifications::Read(dir.str());
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_TRUE(Same(listed[0], morning));
  EXPECT_TRUE(Same(listed[1], evening));
  FileNotifications reopened(dir.str());
  EXPECT_EQ(reopened.List().size(), 2u);
}

TEST(FileNotifications, SameIdReplacesAndCancelAndClearRemove) {
  TempFolder dir;
  FileNotifications n(dir.str());
  n.Schedule(Reminder(1, "a", 10));
  n.Schedule(Reminder(2, "b", 20));
  n.Schedule(Reminder(1, "c", 30));
  auto listed = FileNotifications::Read(dir.str());
  ASSERT_EQ(listed.size(), 2u);
  // Replacing id 1 moves it to the end of the list, so id 2 now comes first.
  EXPECT_EQ(listed[0].id, 2);
  EXPECT_EQ(listed[1].text, "c");
  n.Cancel(2);
  ASSERT_EQ(FileNotifications::Read(dir.str()).size(), 1u);
  n.ClearAll();
  EXPECT_TRUE(FileNotifications::Read(dir.str()).empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "notifications.json.tmp"));
}

TEST(FileNotifications, DamagedFileCountsAsEmptyAndIsReplaced) {
  TempFolder dir;
  // JSON cut off in the middle of an object, as a broken write would leave it.
  std::ofstream(dir / "notifications.json") << "[{\"id\":1,\"text\":";
  FileNotifications n(dir.str());
  EXPECT_TRUE(n.List().empty());
  n.Schedule(Reminder(3, "x", 1));
  ASSERT_EQ(FileNotifications::Read(dir.str()).size(), 1u);
}

}  // namespace
}  // namespace busker
