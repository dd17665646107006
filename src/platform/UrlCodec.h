#pragma once
#include <string>
#include <utility>
#include <vector>

namespace busker {

// URL encoding of a single query value and reading of query strings, in the
// forms the maker's servers expect. Encode keeps letters, digits and
// ! ' ( ) * - . _ as they are, writes a space as "+" and every other byte of
// the UTF-8 text as "%" and two lower-case hex digits. Reading a query string
// decodes HTML character references first, drops one leading "?", splits at
// "&" and each pair at its first "=", then URL-decodes keys and values;
// nothing else is trimmed, so for a whole address the part up to "?" belongs
// to the first key.
class UrlCodec {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  static std::string Encode(const std::string& value);
  // "+" becomes a space and "%hh" its byte; a "%" not followed by two hex
  // digits stays as it is.
  static std::string Decode(const std::string& text);
  // &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric references (&#39;
  // &#x27;); an unknown or unterminated reference stays as it is.
  static std::string DecodeHtml(const std::string& text);
  static Pairs ParseQuery(const std::string& text);
  // The value of the first pair with this key; empty when there is none.
  static std::string QueryValue(const std::string& text, const std::string& key);
};

}  // namespace busker
