#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace busker {

// Local notifications the device shows while the game is closed. Times are
// local civil time in seconds (see LocalClock).
class Notifications {
 public:
  struct Scheduled {
    int id = 0;
    std::string channel, icon, title, text;
    std::int64_t fireAt = 0;
    std::int64_t repeatSeconds = 0;  // 0: once
  };
  virtual ~Notifications() = default;
  virtual void ClearAll() = 0;
  virtual void Schedule(const Scheduled& n) = 0;
  virtual void Cancel(int id) = 0;
  virtual std::vector<Scheduled> List() const = 0;
};

}  // namespace busker
