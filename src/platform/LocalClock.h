#pragma once
#include <cstdint>
#include <string>

namespace busker {

// The device's local date and time. Seconds count local civil time from
// 1970-01-01T00:00:00 (as if the local zone were UTC), which keeps day and
// hour arithmetic free of zone rules.
class LocalClock {
 public:
  struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  };
  virtual ~LocalClock() = default;
  virtual std::int64_t Now() const = 0;

  static DateTime Split(std::int64_t seconds);
  static std::int64_t Join(const DateTime& dt);
  static std::string Format(std::int64_t seconds);  // YYYY-MM-DDTHH:MM:SS
  static bool Parse(const std::string& text, std::int64_t& seconds);
};

}  // namespace busker
