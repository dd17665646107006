#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace busker {

// One `expect` of a script: what the game shows against what the script
// wants, under one of == != < <= > >=. Numbers compare by value (whole
// numbers exactly); anything else only for (in)equality. A comparison is made
// at once, in the frame the line runs.
class Expectation {
 public:
  enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
  enum class Verdict { Holds, Fails, NotComparable };

  static bool ParseOp(const std::string& text, Op& op);
  static const char* OpText(Op op);
  static bool Orders(Op op) { return op != Op::Eq && op != Op::Ne; }

  // A value as a script writes it: JSON where it reads as JSON (80, true,
  // [1,0], "x"), otherwise the bare word as a string.
  static nlohmann::json ScriptValue(const std::string& word);

  static Verdict Compare(const nlohmann::json& got, Op op, const nlohmann::json& want);
  // How a value reads in a failure message: strings in quotes, the rest as
  // JSON; bytes that are not UTF-8 as U+FFFD.
  static std::string Show(const nlohmann::json& v);
};

}  // namespace busker
