#include "app/Expectation.h"

#include <cstdint>

namespace busker {

bool Expectation::ParseOp(const std::string& text, Op& op) {
  static const std::pair<const char*, Op> kOps[] = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},
                                                    {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
  for (auto& [t, o] : kOps)
    if (text == t) return op = o, true;
  return false;
}

const char* Expectation::OpText(Op op) {
  switch (op) {
    case Op::Eq: return "==";
    case Op::Ne: return "!=";
    case Op::Lt: return "<";
    case Op::Le: return "<=";
    case Op::Gt: return ">";
    case Op::Ge: return ">=";
  }
  return "?";
}

nlohmann::json Expectation::ScriptValue(const std::string& word) {
  auto v = nlohmann::json::parse(word, nullptr, false);
  if (v.is_discarded()) return word;
  // Hex, inf or out-of-range numbers never reach here as numbers: the JSON
  // reader refuses them, so they stay words and compare as text.
  return v;
}

Expectation::Verdict Expectation::Compare(const nlohmann::json& got, Op op, const nlohmann::json& want) {
  int order = 0;  // got against want: -1, 0, 1
  if (got.is_number() && want.is_number()) {
    // long double holds every 64-bit whole number exactly, signed or not.
    auto value = [](const nlohmann::json& j) -> long double {
      if (j.is_number_unsigned()) return static_cast<long double>(j.get<std::uint64_t>());
      if (j.is_number_integer()) return static_cast<long double>(j.get<std::int64_t>());
      return static_cast<long double>(j.get<double>());
    };
    long double a = value(got), b = value(want);
    order = a < b ? -1 : a > b ? 1 : 0;
  } else if (Orders(op) || got.is_number()) {
    // A number against a word is a slip in the script, not a game fault.
    return Verdict::NotComparable;
  } else {
    order = got == want ? 0 : 1;
  }
  bool holds = false;
  switch (op) {
    case Op::Eq: holds = order == 0; break;
    case Op::Ne: holds = order != 0; break;
    case Op::Lt: holds = order < 0; break;
    case Op::Le: holds = order <= 0; break;
    case Op::Gt: holds = order > 0; break;
    case Op::Ge: holds = order >= 0; break;
  }
  return holds ? Verdict::Holds : Verdict::Fails;
}

// A script or the store may hold bytes that are not UTF-8 (an old file, a
// restored backup); they show as U+FFFD instead of ending the run.
std::string Expectation::Show(const nlohmann::json& v) {
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace busker
