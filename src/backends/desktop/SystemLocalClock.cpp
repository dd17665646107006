/*
 * Splits the system time into local calendar fields, with year and month shifted to everyday
 * numbering, for Join.
 */
#include "backends/desktop/SystemLocalClock.h"

#include <ctime>

namespace busker {

std::int64_t SystemLocalClock::Now() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  DateTime dt{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
              local.tm_sec};
  return Join(dt);
}

}  // namespace busker
