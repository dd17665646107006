#include "platform/JsonText.h"

namespace busker {

std::string_view JsonText::WithoutBom(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

bool JsonText::DepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::string JsonText::Untagged(const std::string& what) {
  // "[json.exception.parse_error.101] parse error at ...": the tag means
  // nothing to a player.
  auto tag = what.find("] ");
  std::string message = tag == std::string::npos ? what : what.substr(tag + 2);
  // "...; last read: '\"abc'" quotes the text around the fault, and in a
  // settings file that is a key or a secret: line and column say where.
  auto quote = message.find("; last read: ");
  if (quote != std::string::npos) message.erase(quote);
  return message;
}

}  // namespace busker
