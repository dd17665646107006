/*
 * Checks the shape of script text with one moving index before any value is taken from it. Decimal
 * leaves the conversion itself to strtod, and Within adds bounds and a message on top. Whole does
 * its own integer arithmetic, since a double cannot hold every 64-bit integer exactly.
 */
#include "app/ScriptNumbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/LocalClock.h"

namespace busker {

namespace {

// Moves i past a run of digits; false, with i unmoved, when there is none. The cast is needed
// because isdigit is undefined for negative char values.
bool Digits(const std::string& s, std::size_t& i) {
  std::size_t start = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  return i > start;
}

std::string Shown(double v) {
  std::ostringstream o;
  // The default of 6 digits would show 1234567 as 1.23457e+06.
  o.precision(15);
  o << v;
  return o.str();
}

}  // namespace

bool ScriptNumbers::Decimal(const std::string& s, double& value) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool whole = Digits(s, i);
  bool fraction = false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fraction = Digits(s, i);
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, "." fails.
  if (!whole && !fraction) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!Digits(s, i)) return false;
  }
  if (i != s.size()) return false;
  // The shape is checked above, so strtod reads all of it; it gives infinity
  // for an exponent past the double's range.
  value = std::strtod(s.c_str(), nullptr);
  return std::isfinite(value);
}

bool ScriptNumbers::Within(const std::string& text, double lo, double hi, const std::string& what,
                           double& value, std::string& error) {
  if (Decimal(text, value) && value >= lo && value <= hi) return true;
  error = what + " must be a decimal number from " + Shown(lo) + " to " + Shown(hi) + ", not \"" + text + "\"";
  return false;
}

bool ScriptNumbers::Whole(const std::string& text, std::int64_t lo, std::int64_t hi, const std::string& what,
                          std::int64_t& value, std::string& error) {
  std::size_t i = 0;
  bool negative = false;
  if (lo < 0 && i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::size_t start = i;
  bool ok = Digits(text, i) && i == text.size();
  // Accumulated with a bound, so no text can overflow it.
  std::int64_t magnitude = 0;
  const std::int64_t limit = negative ? -lo : hi;
  for (std::size_t k = start; ok && k < text.size(); ++k) {
    int d = text[k] - '0';
    // Tested before multiplying: with limit 25, "26" comes to d = 6 with magnitude 2, and 2 > (25
    // - 6) / 10 = 1 stops it.
    if (magnitude > (limit - d) / 10) ok = false;
    else magnitude = magnitude * 10 + d;
  }
  if (ok) {
    value = negative ? -magnitude : magnitude;
    // Still needed after the loop: with limit 3, "7" gets through it, as (3 - 7) / 10 truncates to
    // 0.
    ok = value >= lo && value <= hi;
  }
  if (!ok)
    error = what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
            ", not \"" + text + "\"";
  return ok;
}

std::int64_t ScriptNumbers::FirstClockSecond() { return LocalClock::Join({kFirstYear, 1, 1, 0, 0, 0}); }
std::int64_t ScriptNumbers::LastClockSecond() { return LocalClock::Join({kLastYear, 12, 31, 23, 59, 59}); }

}  // namespace busker
