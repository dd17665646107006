/*
 * Schedules test notifications, all under id 1, through a shared helper that turns millisecond
 * delays into the seconds the plugin's record holds. Awake loads the rotation index from the prefs
 * store, clears the plugin, schedules the current text and then stores the next index. The other
 * senders leave the index alone, so after Awake, Repeating uses the text that follows the one
 * Awake sent.
 */
#include "events/NotificationController.h"

#include "events/DailyReminders.h"
#include "platform/Context.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/PrefsStore.h"

namespace busker {

namespace {
constexpr const char* kKey = "notification";

std::int64_t Now() {
  LocalClock* c = Ctx().services.clock.get();
  return c ? c->Now() : 0;
}
// Both divisions drop fractions of a second, so 5999 ms counts as 5 s. An everyMs of 0 gives
// repeatSeconds 0, which is what the one-time variants pass.
void Send(int id, std::int64_t afterMs, std::int64_t everyMs, const std::string& title, const std::string& text,
          const std::string& icon) {
  Notifications* plugin = Ctx().services.notifications.get();
  if (!plugin) return;
  Notifications::Scheduled n;
  n.id = id;
  n.channel = "default";
  n.icon = icon;
  n.title = title;
  n.text = text;
  n.fireAt = Now() + afterMs / 1000;
  n.repeatSeconds = everyMs / 1000;
  plugin->Schedule(n);
}
}  // namespace

std::string NotificationController::GetNotificationText() const {
  // The sample keeps its own copy of the texts, with its own wording of the fourth.
  if (notificationNum == 3) return "One homeless guy is waiting for you help!";
  // The temporary serves as a lookup only: SetupNorification is not called on it, so nothing is
  // scheduled or stored.
  DailyReminders copy;
  copy.notificationNum = notificationNum;
  return copy.GetNotificationText();
}

void NotificationController::Awake() {
  PrefsStore* prefs = Ctx().services.prefs.get();
  if (prefs && prefs->HasKey(kKey)) {
    notificationNum = static_cast<std::int32_t>(prefs->GetInt(kKey));
  } else {
    notificationNum = 0;
    if (prefs) prefs->SetInt(kKey, 0);
  }
  if (Notifications* plugin = Ctx().services.notifications.get()) plugin->ClearAll();
  Send(1, 5000, 60000, DailyReminders::Title(), GetNotificationText(), "app_icon");
  // The second remainder brings a negative index into range: -5 gives (-4 % 7 + 7) % 7 = 3, while
  // 6 wraps to 0.
  notificationNum = ((notificationNum + 1) % 7 + 7) % 7;
  if (prefs) prefs->SetInt(kKey, notificationNum);
}

void NotificationController::OneTime() { Send(1, 5000, 0, "Title", "Long message text", ""); }

void NotificationController::OneTimeBigIcon() {
  Send(1, 5000, 0, "Title", "Long message text with big icon", "app_icon");
}

void NotificationController::OneTimeWithActions() {
  Send(1, 5000, 0, "Title", "Long message text with actions", "");
}

void NotificationController::Repeating(int delaySec) {
  Send(1, static_cast<std::int64_t>(delaySec) * 1000, 60000, DailyReminders::Title(), GetNotificationText(),
       "app_icon");
}

void NotificationController::Stop() {
  if (Notifications* plugin = Ctx().services.notifications.get()) plugin->Cancel(1);
}

void NotificationController::OnAction(const std::string& identifier) { LogInfo("Got action " + identifier); }

}  // namespace busker
