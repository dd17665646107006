#pragma once
#include <cstdint>
#include <string>

namespace busker {

// The numbers of scenario scripts, read one way by every command: plain
// decimals only (no hex, no "inf" or "nan", no trailing letters), each within
// the bounds its command states, so that a typo fails its line instead of
// running nothing or running for ever. The bounds are listed in the README.
class ScriptNumbers {
 public:
  // `wait` and `frames`: a day of game time at most, a few minutes headless.
  static constexpr double kMaxWaitSeconds = 86400;
  static constexpr std::int64_t kMaxFrames = 86400LL * 60;
  // The years the scripted clock can hold with room to spare.
  static constexpr int kFirstYear = 1970;
  static constexpr int kLastYear = 2199;

  // A decimal number: optional sign, digits with an optional fraction, an
  // optional exponent; finite.
  static bool Decimal(const std::string& text, double& value);
  // A decimal within lo..hi; false with a message naming `what` and the bounds.
  static bool Within(const std::string& text, double lo, double hi, const std::string& what,
                     double& value, std::string& error);
  // Digits only (a sign allowed when lo < 0), within lo..hi.
  static bool Whole(const std::string& text, std::int64_t lo, std::int64_t hi, const std::string& what,
                    std::int64_t& value, std::string& error);
  // The scripted clock's range in its seconds, first and last second inclusive.
  static std::int64_t FirstClockSecond();
  static std::int64_t LastClockSecond();
};

}  // namespace busker
