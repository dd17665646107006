/*
 * Converts between seconds and calendar fields by arithmetic alone. Split and Join are inverses
 * for real dates; Format prints what Split yields, and Parse reads the same layout back through
 * Join. Both directions count years from March, so the leap day falls at the end of a year.
 */
#include "platform/LocalClock.h"

#include <cstdio>

namespace busker {

namespace {
// Days from civil date, proleptic Gregorian (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  // January and February count as months 10 and 11 of the year before: 1970-01-01 becomes year
  // 1969, day 306, and comes out as 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
}  // namespace

LocalClock::DateTime LocalClock::Split(std::int64_t s) {
  // Rounds down, not towards zero: -1 gives day -1 and rem 86399, which is 1969-12-31T23:59:59.
  std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  std::int64_t rem = s - days * 86400;
  std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  DateTime dt;
  dt.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  dt.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  dt.year = static_cast<int>(yoe + era * 400 + (dt.month <= 2));
  dt.hour = static_cast<int>(rem / 3600);
  dt.minute = static_cast<int>(rem % 3600 / 60);
  dt.second = static_cast<int>(rem % 60);
  return dt;
}

std::int64_t LocalClock::Join(const DateTime& dt) {
  return DaysFromCivil(dt.year, static_cast<unsigned>(dt.month), static_cast<unsigned>(dt.day)) * 86400 +
         dt.hour * 3600 + dt.minute * 60 + dt.second;
}

std::string LocalClock::Format(std::int64_t seconds) {
  DateTime d = Split(seconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  return buf;
}

bool LocalClock::Parse(const std::string& text, std::int64_t& seconds) {
  DateTime d;
  char tail = 0;
  // A seventh conversion means text follows the seconds, so only exactly six is accepted.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour,
                  &d.minute, &d.second, &tail) != 6)
    return false;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 ||
      d.second > 59 || d.hour < 0 || d.minute < 0 || d.second < 0)
    return false;
  seconds = Join(d);
  // A day its month lacks rolls over, here to March 2, so the day no longer matches; seconds is
  // written even then.
  return Split(seconds).day == d.day;  // refuses 2026-02-30 and the like
}

}  // namespace busker
