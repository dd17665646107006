#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace busker {

// The local date and time the game was last left: year, month (1-12), day,
// hour, minute, second. Stored as {"date":[y,m,d,h,mi,s]}; a fresh one (six
// ones, 1 January of year 1) stands for "never left".
struct AFKTime {
  std::array<std::int32_t, 6> date{1, 1, 1, 1, 1, 1};

  std::string ToJson() const;
  // False, leaving `out` as it was, for text that is not such a record.
  static bool FromJson(const std::string& text, AFKTime& out);
  // Whether the six numbers name a real moment (no 30 February, no hour 24).
  bool IsValidDate() const;
  // Local civil seconds (see LocalClock); only for a valid date.
  std::int64_t Seconds() const;
  static AFKTime At(std::int64_t localSeconds);
};

}  // namespace busker
