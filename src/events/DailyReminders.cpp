/*
 * Replaces whatever notifications are scheduled with two repeating ones, taking each text from a
 * rotation index kept in the prefs store. SetupNorification loads the index, clears the plugin,
 * then schedules id 1 and id 2 in turn. Each pass reads its text before stepping and storing the
 * index, so the two carry neighbouring texts. The prefs, plugin and clock services may each be
 * null, and the remaining steps still run.
 */
#include "events/DailyReminders.h"

#include "platform/Context.h"
#include "platform/LocalClock.h"
#include "platform/Notifications.h"
#include "platform/PrefsStore.h"

namespace busker {

namespace {
constexpr const char* kKey = "notification";
constexpr int kTexts = 7;
}  // namespace

std::string DailyReminders::GetNotificationText() const {
  switch (notificationNum) {
    case 0: return "Come back to improve your Tramp";
    case 1: return "Let\u2019s make some money with a bum!";
    case 2: return "Your offline income is waiting for you";
    case 3: return "One homeless guy is waiting for your help!";
    case 4: return "Come back to get your offline profits";
    case 5: return "This friendly tramp waits you to have a beer";
    default: return "Do you wanna feel like a tramp?";
  }
}

std::int64_t DailyReminders::DelayMs(std::int64_t s, int hour) {
  const std::int64_t at = hour * 3600LL;
  // At 09:00 s is 32400, so hour 10 gives (36000 - 32400) * 1000 = 3600000. At exactly 10:00 the
  // comparison fails and the result is a full day, 86400000, so the delay is never zero.
  return (s < at ? at - s : at + 86400 - s) * 1000;
}

std::string DailyReminders::Title() { return Ctx().app.settings.productName; }

void DailyReminders::SetupNorification() {
  Context& ctx = Ctx();
  PrefsStore* prefs = ctx.services.prefs.get();
  if (prefs && prefs->HasKey(kKey)) {
    notificationNum = static_cast<std::int32_t>(prefs->GetInt(kKey));
  } else {
    notificationNum = 0;
    if (prefs) prefs->SetInt(kKey, 0);
  }
  Notifications* plugin = ctx.services.notifications.get();
  if (plugin) plugin->ClearAll();
  const std::int64_t now = ctx.services.clock ? ctx.services.clock->Now() : 0;
  const LocalClock::DateTime t = LocalClock::Split(now);
  const std::int64_t s = t.hour * 3600LL + t.minute * 60 + t.second;

  auto schedule = [&](int id, int hour) {
    Notifications::Scheduled n;
    n.id = id;
    n.channel = "default";
    n.icon = "app_icon";
    n.title = Title();
    n.text = GetNotificationText();
    n.fireAt = now + DelayMs(s, hour) / 1000;
    n.repeatSeconds = kDayMs / 1000;
    if (plugin) plugin->Schedule(n);
    // A stored index outside the rotation (an edited store) comes back into it.
    notificationNum = ((notificationNum + 1) % kTexts + kTexts) % kTexts;
    if (prefs) prefs->SetInt(kKey, notificationNum);
  };
  schedule(1, 10);
  schedule(2, 20);
}

}  // namespace busker
