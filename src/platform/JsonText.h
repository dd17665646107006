#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace busker {

// Reads JSON that comes from outside the game (a backup, a settings file):
// a leading UTF-8 byte-order mark is dropped, nesting deeper than a bound is
// refused before the parser sees it (its recursion would overflow the stack),
// and every fault of the parser, a number too large for a double among them,
// becomes a message instead of an exception.
class JsonText {
 public:
  static constexpr int kMaxDepth = 64;

  static std::string_view WithoutBom(std::string_view text);
  // Whether no array or object lies deeper than maxDepth. Brackets inside
  // strings do not count.
  static bool DepthWithin(std::string_view text, int maxDepth);

  // False with a message (no library tags, never a quote of the text, which
  // may hold a secret) when the text is not JSON or is nested too deeply;
  // `out` is then left as it was.
  template <class Json>
  static bool Parse(std::string_view text, Json& out, std::string& error,
                    typename Json::parser_callback_t callback = nullptr, int maxDepth = kMaxDepth) {
    text = WithoutBom(text);
    if (!DepthWithin(text, maxDepth)) {
      error = "it is nested deeper than " + std::to_string(maxDepth) + " levels";
      return false;
    }
    try {
      out = Json::parse(text.begin(), text.end(), callback);
      return true;
    } catch (const typename Json::exception& e) {
      error = Untagged(e.what());
      return false;
    }
  }

 private:
  static std::string Untagged(const std::string& what);
};

}  // namespace busker
