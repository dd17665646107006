#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

// The two daily reminders, at 10:00 and 20:00 local time, each repeating
// every 24 hours. Every launch clears the schedule and writes both again,
// advancing the rotation of the seven texts by two; the rotation survives
// restarts under "notification".
class DailyReminders : public Component {
 public:
  std::int32_t notificationNum = 0;

  static constexpr std::int64_t kDayMs = 86400000;

  void SetupNorification();
  std::string GetNotificationText() const;
  // The milliseconds from a local time of day (seconds since midnight) to
  // the next hour:00 (tomorrow's when it is that time exactly or later).
  static std::int64_t DelayMs(std::int64_t secondsOfDay, int hour);
  // The title every reminder carries: the product name of the build.
  static std::string Title();
};

}  // namespace busker
