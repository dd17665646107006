// Query strings and the values put into them. Any text reads without a
// fault; an encoded value decodes to itself; and a query written from any
// pairs, each encoded, reads back as exactly those pairs, so nothing a
// server or a player's text holds can add, drop or change a parameter.
#include <algorithm>

#include "fuzz/FuzzCheck.h"
#include "platform/UrlCodec.h"

using namespace busker;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string text = FuzzText(data, size);

  UrlCodec::Pairs read = UrlCodec::ParseQuery(text);
  if (!read.empty())
    FuzzCheck(UrlCodec::QueryValue(text, read.front().first) == read.front().second,
              "a key's value is its first pair's");
  FuzzCheck(UrlCodec::DecodeHtml(text).size() <= text.size(), "a decoded reference is never longer than its text");
  FuzzCheck(UrlCodec::Decode(text).size() <= text.size(), "a decoded %hh is never longer than its text");

  const std::string encoded = UrlCodec::Encode(text);
  FuzzCheck(encoded.find_first_of("&=?#;/ \"<>\\") == std::string::npos, "an encoded value carries no separator");
  FuzzCheck(UrlCodec::Decode(encoded) == text, "an encoded value decodes to itself");

  // The input's lines, taken two by two as key and value.
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  UrlCodec::Pairs kv;
  for (std::size_t i = 0; i < lines.size(); i += 2)
    kv.emplace_back(lines[i], i + 1 < lines.size() ? lines[i + 1] : std::string());
  std::string query = "?";
  for (std::size_t i = 0; i < kv.size(); ++i)
    query += (i ? "&" : "") + UrlCodec::Encode(kv[i].first) + "=" + UrlCodec::Encode(kv[i].second);
  FuzzCheck(UrlCodec::ParseQuery(query) == kv, "encoded pairs read back as themselves");
  return 0;
}
