#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace busker {

// An older sample of the reminders with a test schedule (first after five
// seconds, then every minute) and one-time variants. No scene holds it and
// the game's own reminders do not depend on it; it shares the rotation
// index under "notification".
class NotificationController : public Component {
 public:
  std::int32_t notificationNum = 0;

  void Awake() override;
  void OneTime();
  void OneTimeBigIcon();
  void OneTimeWithActions();
  void Repeating(int delaySec);
  void Stop();
  void OnAction(const std::string& identifier);
  std::string GetNotificationText() const;
};

}  // namespace busker
