#pragma once
#include <string>

namespace busker {

// The few desktop services SDL gives outside a window: the per-user data
// folder and a message box for a problem the player must see before the
// game starts. Both work without an open window.
class SdlSystem {
 public:
  // The per-user folder for the app's data (on Linux
  // ~/.local/share/NAME/), or "" when SDL cannot name one.
  static std::string PrefPath(const std::string& app);
  static void ShowWarning(const std::string& title, const std::string& text);
  // A monotonic clock in seconds, for frame steps.
  static double Seconds();
  // Sleeps until an event arrives or ms milliseconds have passed.
  static void WaitForEvent(int ms);
  static void Sleep(double seconds);
};

}  // namespace busker
