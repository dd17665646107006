/*
 * Converts a six-number date between its JSON text, the array and a count of local seconds.
 * FromJson checks only the shape of the record; IsValidDate checks the calendar and must hold
 * before Seconds is relied on.
 */
#include "events/AFKTime.h"

#include <nlohmann/json.hpp>

#include "platform/LocalClock.h"

namespace busker {

std::string AFKTime::ToJson() const {
  nlohmann::ordered_json j;
  j["date"] = date;
  return j.dump();
}

bool AFKTime::FromJson(const std::string& text, AFKTime& out) {
  // With exceptions turned off, broken text gives a discarded value, which fails the is_object
  // test below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("date") || !j["date"].is_array() || j["date"].size() != 6) return false;
  // Filled separately so that a bad fourth number, say, cannot leave out half overwritten.
  AFKTime read;
  for (std::size_t i = 0; i < 6; ++i) {
    const auto& v = j["date"][i];
    if (!v.is_number_integer()) return false;
    const auto n = v.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return false;
    read.date[i] = static_cast<std::int32_t>(n);
  }
  out = read;
  return true;
}

bool AFKTime::IsValidDate() const {
  const auto [y, mo, d, h, mi, s] = date;
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31) return false;
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
  // The day must exist in that month: a date that overflows comes back different.
  return LocalClock::Split(Seconds()).day == d;
}

std::int64_t AFKTime::Seconds() const {
  LocalClock::DateTime dt;
  dt.year = date[0];
  dt.month = date[1];
  dt.day = date[2];
  dt.hour = date[3];
  dt.minute = date[4];
  dt.second = date[5];
  return LocalClock::Join(dt);
}

AFKTime AFKTime::At(std::int64_t localSeconds) {
  const LocalClock::DateTime dt = LocalClock::Split(localSeconds);
  AFKTime t;
  t.date = {dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second};
  return t;
}

}  // namespace busker
